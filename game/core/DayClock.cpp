/*
 * Reads, prints, parses and shifts local calendar times. Only DeviceNow asks the system; the other
 * functions work on the fields they are given. ParseDateTime reads back what FormatDateTime prints
 * and lets only real dates through, which the day arithmetic relies on when it converts them to a
 * std::chrono day count.
 */
#include "game/core/DayClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

namespace siphon {
namespace {

// Counts the local fields as if they were UTC, so each day has 86400 seconds and a daylight-saving
// change cannot leave two midnights short of a whole day.
long long SecondsSinceEpoch(const LocalDateTime& t) {
    using namespace std::chrono;
    sys_days date = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                   day{static_cast<unsigned>(t.day)}};
    return date.time_since_epoch().count() * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

// Reads one unsigned number and the separator after it; false on anything else.
bool ReadNumber(std::string_view& text, int& out, char separator) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // from_chars accepts a minus sign by itself, so a value below 0 has to be refused here.
    if (ec != std::errc() || ptr == begin || out < 0) return false;
    text.remove_prefix(static_cast<size_t>(ptr - begin));
    if (separator == '\0') return text.empty();
    if (text.empty() || text.front() != separator) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

LocalDateTime DeviceNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_sec can be 60 on a leap second, which ParseDateTime would refuse when reading the text
    // back.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

std::string FormatDateTime(const LocalDateTime& t) {
    return fmt::format("{}-{}-{:04} {:02}:{:02}:{:02}", t.day, t.month, t.year, t.hour, t.minute,
                       t.second);
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    LocalDateTime t;
    if (!ReadNumber(text, t.day, '-') || !ReadNumber(text, t.month, '-') ||
        !ReadNumber(text, t.year, ' ') || !ReadNumber(text, t.hour, ':') ||
        !ReadNumber(text, t.minute, ':') || !ReadNumber(text, t.second, '\0'))
        return std::nullopt;
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    using namespace std::chrono;
    year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)},
                        day{static_cast<unsigned>(t.day)}};
    // The day is checked against its month here: 30-2-2024 fails, and so does day 0.
    if (!date.ok()) return std::nullopt;
    return t;
}

LocalDateTime DaysLater(const LocalDateTime& t, long long days) {
    using namespace std::chrono;
    // Going through a day count carries over month ends and leap years: 28-2-2024 plus 2 days
    // gives 1-3-2024.
    const sys_days date =
        sys_days{year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                day{static_cast<unsigned>(t.day)}}} +
        std::chrono::days{days};
    const year_month_day later{date};
    return {static_cast<int>(later.year()),
            static_cast<int>(static_cast<unsigned>(later.month())),
            static_cast<int>(static_cast<unsigned>(later.day())),
            t.hour,
            t.minute,
            t.second};
}

long long WholeDaysBetween(const LocalDateTime& earlier, const LocalDateTime& later) {
    // From 23:00 to 22:00 the next day is 82800 seconds, which the integer division cuts to 0
    // days.
    return (SecondsSinceEpoch(later) - SecondsSinceEpoch(earlier)) / 86400LL;
}

}  // namespace siphon
