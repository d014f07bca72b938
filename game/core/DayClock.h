#pragma once
// The device's calendar as the daily check sees it: local date and time, the
// text form stored under "LastPalyed", and whole days between two moments.
// The clock is a plain function so tests can set the day.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace siphon {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    LocalDateTime Midnight() const { return {year, month, day, 0, 0, 0}; }
    bool operator==(const LocalDateTime&) const = default;
};

using DeviceClock = std::function<LocalDateTime()>;

/// The device's local date and time now.
LocalDateTime DeviceNow();

/// "D-M-YYYY HH:MM:SS", e.g. "1-1-2000 00:00:00".
std::string FormatDateTime(const LocalDateTime& t);
/// Parses exactly the form FormatDateTime writes; nothing for any other text
/// or for a date that does not exist.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

/// The same time of day `days` calendar days later (earlier when negative).
LocalDateTime DaysLater(const LocalDateTime& t, long long days);

/// Whole days of (later - earlier), cut towards zero: negative when the clock
/// went back.
long long WholeDaysBetween(const LocalDateTime& earlier, const LocalDateTime& later);

}  // namespace siphon
