#pragma once
#include "server/src/SqlConnection.h"
#include "server/src/WriteHealth.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct pg_conn;
struct pg_result;

namespace server {

// A libpq connection. Each distinct statement is prepared once per
// connection and then executed with bound parameters.
class PostgresConnection final : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlRows Query(const std::string& sql, const std::vector<SqlParam>& params = {}) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    bool Healthy() const override;
    // Failed writes for want of disk (SQLSTATE 53100 disk_full, 58030
    // io_error) mark `health` failing; a committed transaction clears it.
    void ReportTo(std::shared_ptr<WriteHealth> health) { health_ = std::move(health); }

    struct Statement {
        std::string sql;
        std::vector<SqlParam> params;
    };
    // Sends every statement at once (libpq pipeline mode, one round trip)
    // and answers their rows in order. When one fails, the ones after it are
    // not run and a StorageError for the first failure is thrown.
    std::vector<SqlRows> Pipeline(const std::vector<Statement>& statements);
    // A text[] literal of `items` (each quoted), to bind as text and cast.
    static std::string ArrayLiteral(const std::vector<std::string_view>& items);
    // An int8[] literal of `items`.
    static std::string ArrayLiteral(const std::vector<int64_t>& items);

private:
    const std::string& Prepare(const std::string& sql, const std::vector<SqlParam>& params);
    void Exec(const char* sql);
    [[noreturn]] void Fail(const char* what, pg_conn* conn, pg_result* result);
    // A statement "COMMIT" answered: clears the write health when it committed.
    void NoteCommit(pg_result* result);

    pg_conn* conn_ = nullptr;
    std::shared_ptr<WriteHealth> health_;
    std::unordered_map<std::string, std::string> statements_;  // sql -> statement name
};

}  // namespace server
