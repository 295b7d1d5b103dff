#pragma once
#include <utility>

#include "platform/services/BackendError.h"

namespace platform {

// The outcome of one backend call: a value when `ok`, else the error.
template <typename T>
struct BackendResult {
    bool ok = false;
    T value{};
    BackendError error;

    static BackendResult Success(T v) { return {true, std::move(v), {}}; }
    static BackendResult Failure(BackendError e) { return {false, T{}, std::move(e)}; }
};

// The value of calls that answer nothing but success.
struct BackendNothing {};

}  // namespace platform
