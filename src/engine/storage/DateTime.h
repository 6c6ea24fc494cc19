#pragma once
// A local wall-clock date-time (no zone), second precision. Stored values are always written and
// read in the single form "YYYY-MM-DD HH:MM:SS", so a save never depends on the device's locale.
// Arithmetic is on a plain proleptic Gregorian calendar: adding a day always adds 86400 seconds.
#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    // 0001-01-01 00:00:00, the smallest representable value.
    DateTime() = default;
    // Fields must form a valid date-time (see IsValid); bad data goes through Parse instead.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static bool IsValid(int year, int month, int day, int hour, int minute, int second);
    static DateTime Min();
    static DateTime Max();

    int Year() const { return year; }
    int Month() const { return month; }
    int Day() const { return day; }
    int Hour() const { return hour; }
    int Minute() const { return minute; }
    int Second() const { return second; }

    // "YYYY-MM-DD HH:MM:SS".
    std::string ToString() const;
    // Accepts exactly the form ToString writes; anything else (other separators, missing zero
    // padding, out-of-range fields, leading or trailing characters) gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

    // Results beyond Min()..Max() are clamped to those limits.
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddMinutes(std::int64_t minutes) const;
    DateTime AddHours(std::int64_t hours) const;
    DateTime AddDays(std::int64_t days) const;

    // Seconds from `from` to `to` (negative when `to` is earlier).
    static std::int64_t TotalSecondsBetween(const DateTime& from, const DateTime& to);

    // Seconds since 1970-01-01 00:00:00 of this naive calendar (not UTC: no zone is involved).
    std::int64_t ToEpochSeconds() const;
    static DateTime FromEpochSeconds(std::int64_t seconds);

    // Conversions to and from the device clock through the local time zone.
    static DateTime FromUnixLocal(std::time_t t);
    std::time_t ToUnixLocal() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Field order year..second makes the member-wise comparison chronological.
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

} // namespace engine
