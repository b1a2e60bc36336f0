#pragma once
// <coroutine> where the standard library has it. The web build's libc++ (13) has coroutines only
// as <experimental/coroutine>, the same pieces under std::experimental, and its clang takes those
// with a deprecation warning at every co_await: the pieces the routines use are named here as the
// standard names them, and that one warning is not ours to act on.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
