/*
 * Lends database connections and takes each back when its lease is destroyed; open_ counts idle
 * and lent ones together, so the limit covers both.
 */
#include "server/src/ConnectionPool.h"

namespace server {

ConnectionPool::Lease::~Lease() {
    // A moved-from lease holds null and gives nothing back.
    if (conn_) pool_->Release(std::move(conn_));
}

ConnectionPool::ConnectionPool(Factory factory, size_t maxSize)
    : factory_(std::move(factory)), maxSize_(maxSize < 1 ? 1 : maxSize) {}

ConnectionPool::Lease ConnectionPool::Acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty() || open_ < maxSize_; });
    if (!idle_.empty()) {
        auto conn = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(conn));
    }
    ++open_;
    // The slot is counted before unlocking, so a slow connect neither blocks other threads nor
    // exceeds the limit.
    lock.unlock();
    try {
        return Lease(*this, factory_());
    } catch (...) {
        lock.lock();
        --open_;
        available_.notify_one();
        throw;
    }
}

void ConnectionPool::Release(std::unique_ptr<SqlConnection> conn) {
    conn->Rollback();  // a lease never leaves a transaction open behind it
    std::lock_guard lock(mutex_);
    if (conn->Healthy()) idle_.push_back(std::move(conn));
    else --open_;
    available_.notify_one();
}

}  // namespace server
