#pragma once
// The C++20 coroutine library. The browser's standard library (libc++ 13)
// still ships it as <experimental/coroutine>; its names are brought into std
// so the engine spells them one way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
