#include "server/src/PostgresConnection.h"

#include "server/src/StorageError.h"

#include <libpq-fe.h>

#include <cstring>
#include <memory>
#include <optional>

namespace server {
namespace {
constexpr Oid kInt8Oid = 20;
constexpr Oid kTextOid = 25;

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

void IgnoreNotice(void*, const char*) {}
}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // libpq's message may repeat the connection text; keep only its first line.
        std::string message = PQerrorMessage(conn_);
        message = message.substr(0, message.find('\n'));
        PQfinish(conn_);
        conn_ = nullptr;
        throw StorageError("cannot connect to PostgreSQL: " + message);
    }
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
}

PostgresConnection::~PostgresConnection() {
    if (conn_) PQfinish(conn_);
}

void PostgresConnection::Fail(const char* what, PGconn* conn, PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    message = std::string("PostgreSQL ") + what + ": " + message;
    if (health_ && state && (std::strcmp(state, "53100") == 0 || std::strcmp(state, "58030") == 0))
        health_->Failed(message);
    throw StorageError(message, state && std::strcmp(state, "23505") == 0);
}

void PostgresConnection::NoteCommit(PGresult* result) {
    // COMMIT of a failed transaction answers "ROLLBACK".
    if (health_ && std::strcmp(PQcmdStatus(result), "COMMIT") == 0) health_->Succeeded();
}

bool PostgresConnection::Healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

void PostgresConnection::Exec(const char* sql) {
    Result r(PQexec(conn_, sql));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) Fail("command", conn_, r.get());
    NoteCommit(r.get());
}

const std::string& PostgresConnection::Prepare(const std::string& sql, const std::vector<SqlParam>& params) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    std::vector<Oid> types;
    for (const auto& p : params) types.push_back(std::holds_alternative<int64_t>(p) ? kInt8Oid : kTextOid);
    std::string name = "s" + std::to_string(statements_.size() + 1);
    Result r(PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data()));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) Fail("prepare", conn_, r.get());
    return statements_.emplace(sql, std::move(name)).first->second;
}

namespace {
struct BoundValues {
    explicit BoundValues(const std::vector<SqlParam>& params) : texts(params.size()), values(params.size(), nullptr) {
        for (size_t i = 0; i < params.size(); ++i) {
            if (auto* n = std::get_if<int64_t>(&params[i])) texts[i] = std::to_string(*n);
            else if (auto* s = std::get_if<std::string>(&params[i])) texts[i] = *s;
            else if (auto* r = std::get_if<SqlTextRef>(&params[i])) texts[i] = r->text;
            else continue;
            values[i] = texts[i].c_str();
        }
    }
    std::vector<std::string> texts;
    std::vector<const char*> values;
};

SqlRows ReadRows(PGresult* r) {
    SqlRows out;
    int rows = PQntuples(r);
    int cols = PQnfields(r);
    out.rows.resize(rows);
    for (int row = 0; row < rows; ++row) {
        out.rows[row].reserve(cols);
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(r, row, c)) out.rows[row].emplace_back();
            else out.rows[row].emplace_back(std::string(PQgetvalue(r, row, c), PQgetlength(r, row, c)));
        }
    }
    return out;
}
}  // namespace

SqlRows PostgresConnection::Query(const std::string& sql, const std::vector<SqlParam>& params) {
    const std::string& name = Prepare(sql, params);
    BoundValues bound(params);
    Result r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), bound.values.data(), nullptr,
                            nullptr, 0));
    auto status = PQresultStatus(r.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Fail("query", conn_, r.get());
    return ReadRows(r.get());
}

std::vector<SqlRows> PostgresConnection::Pipeline(const std::vector<Statement>& statements) {
    std::vector<const std::string*> names;
    for (const auto& st : statements) names.push_back(&Prepare(st.sql, st.params));
    if (PQenterPipelineMode(conn_) != 1) Fail("pipeline", conn_, nullptr);
    std::vector<SqlRows> out(statements.size());
    std::optional<StorageError> failure;
    size_t sent = 0;
    for (; sent < statements.size(); ++sent) {
        BoundValues bound(statements[sent].params);
        if (PQsendQueryPrepared(conn_, names[sent]->c_str(), static_cast<int>(bound.values.size()),
                                bound.values.data(), nullptr, nullptr, 0) != 1)
            break;
    }
    PQpipelineSync(conn_);
    for (size_t i = 0; i < sent; ++i) {
        Result r(PQgetResult(conn_));
        auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            out[i] = ReadRows(r.get());
            if (statements[i].sql == "COMMIT") NoteCommit(r.get());
        } else if (!failure) {
            try {
                Fail("query", conn_, status == PGRES_PIPELINE_ABORTED ? nullptr : r.get());
            } catch (const StorageError& e) {
                failure = e;
            }
        }
        if (r) Result end(PQgetResult(conn_));  // the NULL after each statement's result
    }
    for (;;) {  // up to the sync point
        Result r(PQgetResult(conn_));
        if (!r || PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
    }
    PQexitPipelineMode(conn_);
    if (sent < statements.size() && !failure) Fail("pipeline send", conn_, nullptr);
    if (failure) throw *failure;
    return out;
}

std::string PostgresConnection::ArrayLiteral(const std::vector<std::string_view>& items) {
    std::string out = "{";
    for (std::string_view item : items) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (char ch : item) {
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        out += '"';
    }
    return out + "}";
}

std::string PostgresConnection::ArrayLiteral(const std::vector<int64_t>& items) {
    std::string out = "{";
    for (int64_t item : items) {
        if (out.size() > 1) out += ',';
        out += std::to_string(item);
    }
    return out + "}";
}

void PostgresConnection::BeginWrite() { Exec("BEGIN"); }
void PostgresConnection::Commit() { Exec("COMMIT"); }
void PostgresConnection::Rollback() {
    if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
        Result r(PQexec(conn_, "ROLLBACK"));
    }
}

}  // namespace server
