#include "server/src/SqlConnection.h"

#include "server/src/StorageError.h"

#include <charconv>

namespace server {

int64_t SqlRows::Int(size_t row, size_t col) const {
    const auto& value = At(row, col);
    if (!value) return 0;
    int64_t out = 0;
    auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), out);
    if (ec != std::errc() || end != value->data() + value->size())
        throw StorageError("database answered a non-integer where an integer was expected");
    return out;
}

}  // namespace server
