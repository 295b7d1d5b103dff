#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

// Text bound without a copy: it must outlive the statement's run.
struct SqlTextRef {
    std::string_view text;
};

using SqlParam = std::variant<std::nullptr_t, int64_t, std::string, SqlTextRef>;

// Result rows, every value as text (or nothing for NULL).
struct SqlRows {
    std::vector<std::vector<std::optional<std::string>>> rows;
    int64_t changed = -1;  // rows the statement wrote, where the engine says (else -1)
    bool Empty() const { return rows.empty(); }
    const std::optional<std::string>& At(size_t row, size_t col) const { return rows.at(row).at(col); }
    std::string Text(size_t row, size_t col) const { return At(row, col).value_or(std::string()); }
    int64_t Int(size_t row, size_t col) const;
};

// One database connection. Statements use $1, $2 ... placeholders; values
// are always bound, never spliced into the text. Throws StorageError.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlRows Query(const std::string& sql, const std::vector<SqlParam>& params = {}) = 0;
    // Starts a transaction that will write (taking the write lock up front
    // where the engine has one).
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // False when the connection is broken and should be replaced.
    virtual bool Healthy() const = 0;
};

}  // namespace server
