#pragma once
#include <stdexcept>
#include <string>

namespace server {

// A database failure. `uniqueViolation` marks a broken unique constraint,
// which callers may answer as a clash rather than as a fault.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message, bool uniqueViolation = false)
        : std::runtime_error(message), uniqueViolation_(uniqueViolation) {}
    bool IsUniqueViolation() const { return uniqueViolation_; }

private:
    bool uniqueViolation_;
};

}  // namespace server
