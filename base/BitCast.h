#pragma once
// std::bit_cast where the standard library has it. The web build's libc++ (13) lacks it; its
// compiler has the builtin the standard one is made of, so the same call compiles there.

#include <bit>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
