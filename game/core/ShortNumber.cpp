// The short number form of the counters on screen.
#include "game/core/ShortNumber.h"

#include <charconv>

namespace siphon {
namespace {

// `value` with at most one decimal, the decimal rounded half away from zero
// as the float's shortest decimal text reads (1.05 gives 1.1), a zero
// decimal dropped. Only called for positive values.
std::string OneDecimal(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    const size_t dot = text.find('.');
    long long whole = std::stoll(text.substr(0, dot));
    int tenth = 0;
    if (dot != std::string::npos) {
        const std::string fraction = text.substr(dot + 1);
        tenth = fraction[0] - '0';
        if (fraction.size() > 1 && fraction[1] >= '5') ++tenth;
        if (tenth == 10) {
            ++whole;
            tenth = 0;
        }
    }
    std::string out = std::to_string(whole);
    if (tenth != 0) {
        out.push_back('.');
        out.push_back(static_cast<char>('0' + tenth));
    }
    return out;
}

}  // namespace

std::string ShortNumber(int i) {
    std::string text;
    if (i > 1000000) {
        text = OneDecimal(static_cast<float>(i) / 1000000.0f);
        text.push_back('M');
    } else if (i > 1000) {
        text = OneDecimal(static_cast<float>(i) / 1000.0f);
        text.push_back('K');
    } else {
        text = std::to_string(i);
    }
    return text;
}

}  // namespace siphon
