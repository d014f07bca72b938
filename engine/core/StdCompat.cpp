/*
 * Converts floats to text and text to doubles, through std::to_chars and std::from_chars where the
 * library has them for floating point. On a libc++ without them, Write lays out the text from
 * fmt's shortest digits, and CharsToDouble filters its input before strtod. Both branches define
 * the same functions over the caller's buffer; the returned pointer, not a NUL, marks the end of
 * the text.
 */
#include "engine/core/StdCompat.h"

#include <charconv>

#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION)
// The tested macros come from library headers, so the test has to stand after an include such as
// <charconv>. Libraries other than libc++ take the standard branch either way.
#define SIPHON_OWN_FLOAT_TO_CHARS 1
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace siphon {

#ifndef SIPHON_OWN_FLOAT_TO_CHARS

char* FloatToChars(char* first, char* last, float value) {
    const auto [end, ec] = std::to_chars(first, last, value);
    // A float never has an empty text, so `first` can't be mistaken for success.
    return ec == std::errc() ? end : first;
}

char* FloatToCharsFixed(char* first, char* last, float value) {
    const auto [end, ec] = std::to_chars(first, last, value, std::chars_format::fixed);
    return ec == std::errc() ? end : first;
}

bool CharsToDouble(const char* first, const char* last, double& value) {
    double read = 0.0;
    const auto [end, ec] = std::from_chars(first, last, read);
    // Reaching `last` is required as well: "1.5x" reads 1.5 but stops at the x and is refused. A
    // number out of range fails through ec.
    if (ec != std::errc() || end != last) return false;
    value = read;
    return true;
}

#else

namespace {

// Shortest round-trip digits come from fmt's Dragonbox, which finds the same digits the
// standard's to_chars does; the layout below follows the standard's choice of form.
char* Write(char* first, char* last, float value, bool fixedOnly) {
    if (std::isnan(value) || std::isinf(value)) {
        const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                             : (value < 0 ? "-inf" : "inf");
        const std::size_t n = std::strlen(text);
        if (static_cast<std::size_t>(last - first) < n) return last;
        std::memcpy(first, text, n);
        return first + n;
    }
    char* out = first;
    // signbit also catches -0.0, which value < 0 would miss, so negative zero comes out as "-0".
    if (std::signbit(value)) {
        *out++ = '-';
        value = -value;
    }
    if (value == 0.0f) {
        *out++ = '0';
        return out;
    }
    const auto dec = fmt::detail::dragonbox::to_decimal(value);
    // The shortest form of a float has at most 9 digits, so 16 characters hold them and the NUL.
    char digits[16];
    const int n =
        std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(dec.significand));
    const int e = dec.exponent;  // value = digits * 10^e
    // For 1234.5 the digits are 12345, n = 5 and e = -1, so sciExp is 3; 1.2345e+03 takes 10
    // characters and 1234.5 takes 6, so the plain form wins.
    const int sciExp = n - 1 + e;
    const int sciLength = n + (n > 1 ? 1 : 0) + 2 + (std::abs(sciExp) >= 100 ? 3 : 2);
    const int fixedLength = e >= 0 ? n + e : (n + e > 0 ? n + 1 : 2 - e);
    // A tie goes to the plain form: 10000 and 1e+04 both take 5 characters, so 10000 is written,
    // while 100000 takes 6 against 5 and becomes 1e+05.
    const bool fixed = fixedOnly || fixedLength <= sciLength;
    // Too small a buffer gives no text at all, never a cut one.
    if (last - out < (fixed ? fixedLength + 1 : sciLength + 1)) return first;
    if (fixed) {
        if (e >= 0) {
            // A whole number: the exact value of the float, which is the closest text of the
            // shortest length.
            const int written = std::snprintf(out, static_cast<std::size_t>(last - out), "%.0f",
                                              static_cast<double>(value));
            return written < 0 ? out : out + written;
        }
        // The point falls inside the digits: 12345 with e = -1 puts n + e = 4 digits before it and
        // -e = 1 after.
        if (n + e > 0) {
            std::memcpy(out, digits, static_cast<std::size_t>(n + e));
            out += n + e;
            *out++ = '.';
            std::memcpy(out, digits + n + e, static_cast<std::size_t>(-e));
            return out - e;
        }
        *out++ = '0';
        *out++ = '.';
        // Below 1, zeros fill the gap after the point: digits 123 with e = -5 give n + e = -2, so
        // two zeros and 0.00123.
        for (int i = 0; i < -(n + e); ++i) *out++ = '0';
        std::memcpy(out, digits, static_cast<std::size_t>(n));
        return out + n;
    }
    *out++ = digits[0];
    if (n > 1) {
        *out++ = '.';
        std::memcpy(out, digits + 1, static_cast<std::size_t>(n - 1));
        out += n - 1;
    }
    // The NUL that snprintf adds takes the one extra character the size check above asks for.
    const int written = std::snprintf(out, static_cast<std::size_t>(last - out), "e%c%02d",
                                      sciExp < 0 ? '-' : '+', std::abs(sciExp));
    return written < 0 ? out : out + written;
}

}  // namespace

char* FloatToChars(char* first, char* last, float value) {
    return Write(first, last, value, false);
}

char* FloatToCharsFixed(char* first, char* last, float value) {
    return Write(first, last, value, true);
}

bool CharsToDouble(const char* first, const char* last, double& value) {
    // strtod takes more than from_chars does: turn away what from_chars would not read.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || *digits == ' ' || *digits == '\t' || *digits == '\n' ||
        *digits == '\r' || *digits == '\f' || *digits == '\v' ||
        (*digits == '0' && digits + 1 != last && (digits[1] == 'x' || digits[1] == 'X')))
        return false;
    // strtod reads up to a NUL, which [first, last) need not have, so it works on a copy.
    const std::string text(first, last);
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    value = read;
    return true;
}

#endif

}  // namespace siphon
