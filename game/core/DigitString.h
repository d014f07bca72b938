#pragma once
// Per-planet digit texts ("Stars", "LevelLoad"): the character at index n
// belongs to planet n. Reading or writing past the end first appends "0"
// characters, so a request never fails.
#include <string>

namespace siphon {

/// Appends "0" until `index` exists. Negative indices are left alone.
void ExtendDigits(std::string& digits, int index);
/// The digit at `index` (extending first); a character that is not a digit
/// reads as 0, with a log line naming `what`.
int GetDigit(std::string& digits, int index, const char* what);
/// Replaces the character at `index` (extending first) by the digit `value`
/// (clamped to 0..9).
void SetDigit(std::string& digits, int index, int value);

}  // namespace siphon
