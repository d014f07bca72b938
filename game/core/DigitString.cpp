/*
 * Treats a string as a growable row of digits. GetDigit and SetDigit both lengthen it through
 * ExtendDigits before touching a character, so even a read may change the caller's string.
 */
#include "game/core/DigitString.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace siphon {

void ExtendDigits(std::string& digits, int index) {
    if (index < 0) return;
    // Characters already there stay as they are: "12" with index 4 becomes "12000".
    if (static_cast<int>(digits.size()) <= index)
        digits.resize(static_cast<size_t>(index) + 1, '0');
}

int GetDigit(std::string& digits, int index, const char* what) {
    if (index < 0) {
        Log::Warn("{}: index {} is below 0; reading 0", what, index);
        return 0;
    }
    ExtendDigits(digits, index);
    char c = digits[static_cast<size_t>(index)];
    if (c < '0' || c > '9') {
        Log::Warn("{}: character '{}' at index {} is not a digit; reading 0", what, c, index);
        return 0;
    }
    return c - '0';
}

void SetDigit(std::string& digits, int index, int value) {
    if (index < 0) return;
    ExtendDigits(digits, index);
    // Clamping keeps the entry to one character, so later planets do not shift: 12 is stored as
    // '9' and -3 as '0'.
    digits[static_cast<size_t>(index)] = static_cast<char>('0' + std::clamp(value, 0, 9));
}

}  // namespace siphon
