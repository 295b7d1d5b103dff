#pragma once
#include "server/src/SqlConnection.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

// Up to `maxSize` database connections shared by the request threads. A
// connection is made when needed and kept; a broken one is dropped when it
// comes back, so the next lease gets a fresh one.
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> conn) : pool_(&pool), conn_(std::move(conn)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection& operator*() const { return *conn_; }
        SqlConnection* operator->() const { return conn_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<SqlConnection> conn_;
    };

    ConnectionPool(Factory factory, size_t maxSize);
    Lease Acquire();

private:
    void Release(std::unique_ptr<SqlConnection> conn);

    Factory factory_;
    size_t maxSize_;
    size_t open_ = 0;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::mutex mutex_;
    std::condition_variable available_;
};

}  // namespace server
