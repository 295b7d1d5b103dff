#pragma once
#include "server/src/SqlConnection.h"

#include <string>
#include <string_view>
#include <unordered_map>

struct pg_conn;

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

    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> statements_;  // sql -> statement name
};

}  // namespace server
