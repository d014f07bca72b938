#pragma once
// The few C++20 library pieces that the browser build's standard library (libc++ 13) lacks:
// the coroutine names, bit casts and float-to-text. The desktop build uses the standard
// ones directly, so its output (save files above all) stays exactly what it was.
#include <cstddef>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// libc++ 13 keeps the coroutine machinery under std::experimental; clang accepts it there.
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace siphon {

/// The bits of `from` read as a `To` of the same size (std::bit_cast).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

/// Writes the shortest text that reads back to `value` into [first, last), choosing plain or
/// exponent form as std::to_chars(first, last, value) does, and returns the end of the text;
/// `first` when the buffer is too small (32 characters always suffice).
char* FloatToChars(char* first, char* last, float value);

/// As FloatToChars but always in plain (fixed) form, as std::to_chars with
/// std::chars_format::fixed does (64 characters always suffice).
char* FloatToCharsFixed(char* first, char* last, float value);

/// Reads all of [first, last) as a number the way std::from_chars(first, last, value) does
/// (no leading spaces, '+' or "0x"); false, leaving `value` alone, unless every character is
/// part of it.
bool CharsToDouble(const char* first, const char* last, double& value);

}  // namespace siphon
