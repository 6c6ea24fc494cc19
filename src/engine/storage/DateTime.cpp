/*
 * Converts between calendar fields, a fixed 19-character text and a count of seconds from
 * 1970-01-01. The Add methods share one path: scale the amount to seconds, add it to
 * ToEpochSeconds, and let FromEpochSeconds clamp the sum and split it into fields. Parse validates
 * before constructing, because the constructor asserts its fields. Only FromUnixLocal and
 * ToUnixLocal consult the time zone.
 */
#include "engine/storage/DateTime.h"

#include <cstdio>
#include <limits>

#include "engine/core/Assert.h"

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from 1 March, so January and February belong to the previous one and a
    // leap day comes last.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Month lengths from March follow this formula: April is month 1, and (153 + 2) / 5 = 31 days
    // precede it.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 give 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m;
    unsigned d;
};

// Inverse of DaysFromCivil, using the same eras and March-based years.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters on an era's final day:
    // doe 146096 gives 145999 / 365 = 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: doy 30 gives mp 0 and d 31 (31 March), doy 31 gives mp 1 and d 1
    // (1 April).
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Reads exactly `width` decimal digits.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    // The caller must ensure that pos + width lies within text; out is left untouched on failure.
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// Saturating helpers: stored dates are untrusted, so huge offsets must not overflow.
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    // On overflow the operands' signs pick the limit: differing signs mean a negative product.
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<std::int64_t>::min()
                                    : std::numeric_limits<std::int64_t>::max();
    return r;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    // A sum overflows only when both operands have the same sign, so the sign of b is enough to
    // pick the limit.
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::min()
                     : std::numeric_limits<std::int64_t>::max();
    return r;
}

} // namespace

DateTime::DateTime(int year_, int month_, int day_, int hour_, int minute_, int second_)
    : year(year_), month(month_), day(day_), hour(hour_), minute(minute_), second(second_) {
    FF_ASSERT(IsValid(year_, month_, day_, hour_, minute_, second_), "invalid date-time fields");
}

bool DateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must precede the table lookup. The 0 also makes IsValid reject every day of a bad month.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::IsValid(int y, int mo, int d, int h, int mi, int s) {
    return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo) &&
           h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

DateTime DateTime::Min() {
    return DateTime(1, 1, 1, 0, 0, 0);
}
DateTime DateTime::Max() {
    return DateTime(9999, 12, 31, 23, 59, 59);
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS" is exactly 19 characters.
    if (text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    // Only digits pass, so signs and spaces such as "+1" or " 1" are refused.
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    if (!IsValid(y, mo, d, h, mi, s)) return std::nullopt;
    return DateTime(y, mo, d, h, mi, s);
}

std::int64_t DateTime::ToEpochSeconds() const {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromEpochSeconds(std::int64_t seconds) {
    static const std::int64_t kMin = Min().ToEpochSeconds();
    static const std::int64_t kMax = Max().ToEpochSeconds();
    // Clamping before the conversion keeps the year within 1 to 9999, so it fits the int field
    // below.
    if (seconds <= kMin) return Min();
    if (seconds >= kMax) return Max();
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rem = seconds % kSecondsPerDay;
    // Rounds down for times before 1970: -1 splits into day 0, rem -1, which becomes day -1, rem
    // 86399, or 1969-12-31 23:59:59.
    if (rem < 0) {
        rem += kSecondsPerDay;
        --days;
    }
    const Civil c = CivilFromDays(days);
    DateTime t;
    t.year = static_cast<int>(c.y);
    t.month = static_cast<int>(c.m);
    t.day = static_cast<int>(c.d);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    return FromEpochSeconds(SaturatingAdd(ToEpochSeconds(), seconds));
}
DateTime DateTime::AddMinutes(std::int64_t minutes) const {
    return AddSeconds(SaturatingMul(minutes, 60));
}
DateTime DateTime::AddHours(std::int64_t hours) const {
    return AddSeconds(SaturatingMul(hours, 3600));
}
// A huge count saturates here, may saturate again in AddSeconds, and ends at Min or Max.
DateTime DateTime::AddDays(std::int64_t days) const {
    return AddSeconds(SaturatingMul(days, kSecondsPerDay));
}

std::int64_t DateTime::TotalSecondsBetween(const DateTime& from, const DateTime& to) {
    return to.ToEpochSeconds() - from.ToEpochSeconds();
}

DateTime DateTime::FromUnixLocal(std::time_t t) {
    std::tm tm{};
    // If the zone conversion fails, t is read as naive calendar seconds, with no offset applied.
    if (!localtime_r(&t, &tm)) return FromEpochSeconds(static_cast<std::int64_t>(t));
    const int y = tm.tm_year + 1900;
    // A leap second (tm_sec 60) folds into the last second of its minute.
    const int s = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    // Years outside 1 to 9999 clamp to the nearer limit, which also keeps the constructor's
    // assertion from firing.
    if (!IsValid(y, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, s))
        return y < 1 ? Min() : Max();
    return DateTime(y, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, s);
}

std::time_t DateTime::ToUnixLocal() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1; // let the zone rules decide
    // mktime's -1 for a time it cannot represent goes to the caller unchanged.
    return std::mktime(&tm);
}

} // namespace engine
