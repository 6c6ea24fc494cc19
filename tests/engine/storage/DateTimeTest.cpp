/*
 * Checks DateTime as a calendar value with whole seconds: strict parsing, printing, arithmetic,
 * ordering and conversion to Unix time. Most checks go through text, parsing a start and comparing
 * ToString of the result, so parsing and printing are tested along the way. Arithmetic stays
 * between the years 1 and 9999 by stopping at the ends. Only the local conversions depend on the
 * process time zone, which their test sets and then restores.
 */
#include "engine/storage/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::DateTime;

namespace {

struct ParseCase {
    const char* text;
    bool ok;
};

// Some rejected texts have the right length and separators, such as "+026-01-01 10:00:00" and
// "2026-01-01 -1:00:00". They fail because each position must hold a digit, where a lenient number
// reader would take the sign.
TEST(DateTimeParse, AcceptsOnlyTheFixedForm) {
    const ParseCase cases[] = {
        {"2026-01-01 10:00:00", true},
        {"0001-01-01 00:00:00", true},
        {"9999-12-31 23:59:59", true},
        {"2024-02-29 12:30:45", true},  // leap year
        {"2000-02-29 00:00:00", true},  // divisible by 400
        {"1900-02-29 00:00:00", false}, // divisible by 100 only
        {"2023-02-29 00:00:00", false},
        {"2026-02-30 00:00:00", false},
        {"2026-04-31 00:00:00", false},
        {"2026-13-01 00:00:00", false},
        {"2026-00-10 00:00:00", false},
        {"2026-01-00 00:00:00", false},
        {"0000-01-01 00:00:00", false},
        {"2026-01-01 24:00:00", false},
        {"2026-01-01 23:60:00", false},
        {"2026-01-01 23:59:60", false},
        {"2026-01-01 10:00:00 ", false}, // trailing junk
        {"2026-01-01 10:00:00x", false},
        {" 2026-01-01 10:00:00", false},
        {"2026-1-01 10:00:00", false},  // no zero padding
        {"2026-01-01T10:00:00", false}, // other separator
        {"2026/01/01 10:00:00", false},
        {"2026-01-01 10:00", false},
        {"+026-01-01 10:00:00", false},
        {"2026-01-01 -1:00:00", false},
        {"1/1/2026 10:00:00 AM", false}, // a locale's default form
        {"", false},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << '"' << c.text << '"';
        // The fixed form has one spelling per moment, so an accepted text must print back
        // unchanged.
        if (parsed) {
            EXPECT_EQ(parsed->ToString(), c.text);
        }
    }
}

// Each field in the first value is a single digit, so missing padding would show in any of them.
TEST(DateTimeParse, FieldsAndZeroPaddedOutput) {
    const DateTime t(7, 3, 4, 5, 6, 9);
    EXPECT_EQ(t.ToString(), "0007-03-04 05:06:09");
    const auto p = DateTime::Parse("2026-11-23 08:07:06");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Year(), 2026);
    EXPECT_EQ(p->Month(), 11);
    EXPECT_EQ(p->Day(), 23);
    EXPECT_EQ(p->Hour(), 8);
    EXPECT_EQ(p->Minute(), 7);
    EXPECT_EQ(p->Second(), 6);
}

struct AddCase {
    const char* start;
    char unit; // s m h d
    long long amount;
    const char* expected;
};

// Covers month, year and leap day steps in both directions. 2024 has 366 days, so 365 days after
// its first day is still December 31. The largest 64-bit amounts must end at the limits; turning
// them into seconds or adding them unchecked would overflow.
TEST(DateTimeArithmetic, CrossesCalendarBoundaries) {
    const AddCase cases[] = {
        {"2026-01-31 23:59:59", 's', 1, "2026-02-01 00:00:00"},
        {"2026-12-31 23:59:59", 's', 1, "2027-01-01 00:00:00"},
        {"2027-01-01 00:00:00", 's', -1, "2026-12-31 23:59:59"},
        {"2024-02-28 12:00:00", 'd', 1, "2024-02-29 12:00:00"},
        {"2023-02-28 12:00:00", 'd', 1, "2023-03-01 12:00:00"},
        {"2100-02-28 00:00:00", 'd', 1, "2100-03-01 00:00:00"},
        {"2000-02-28 00:00:00", 'd', 1, "2000-02-29 00:00:00"},
        {"2024-03-01 00:00:00", 'd', -1, "2024-02-29 00:00:00"},
        {"2026-01-01 00:00:00", 'd', 365, "2027-01-01 00:00:00"},
        {"2024-01-01 00:00:00", 'd', 365, "2024-12-31 00:00:00"},
        {"2026-03-01 10:00:00", 'h', 48, "2026-03-03 10:00:00"},
        {"2026-06-30 23:55:00", 'm', 5, "2026-07-01 00:00:00"},
        {"2026-06-30 23:55:00", 'm', -1440, "2026-06-29 23:55:00"},
        {"1999-12-31 23:00:00", 'h', 1, "2000-01-01 00:00:00"},
        {"2026-01-01 00:00:00", 'd', 146097, "2426-01-01 00:00:00"}, // one full 400-year cycle
        {"9999-12-31 23:59:00", 'm', 5, "9999-12-31 23:59:59"},      // clamped at the top
        {"0001-01-01 00:00:30", 's', -60, "0001-01-01 00:00:00"},    // clamped at the bottom
        {"2026-01-01 00:00:00", 's', 9223372036854775807LL, "9999-12-31 23:59:59"},
        {"2026-01-01 00:00:00", 'd', -9223372036854775807LL, "0001-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        const auto start = DateTime::Parse(c.start);
        // Stops the test on a bad start text, since start is dereferenced below.
        ASSERT_TRUE(start) << c.start;
        DateTime r;
        switch (c.unit) {
        case 's':
            r = start->AddSeconds(c.amount);
            break;
        case 'm':
            r = start->AddMinutes(c.amount);
            break;
        case 'h':
            r = start->AddHours(c.amount);
            break;
        default:
            r = start->AddDays(c.amount);
            break;
        }
        EXPECT_EQ(r.ToString(), c.expected) << c.start << " + " << c.amount << c.unit;
    }
}

// From February 28, 23:00 to March 1, 01:00 in 2024 is 1 + 24 + 1 = 26 hours because of the leap
// day. Swapping the arguments changes the sign.
TEST(DateTimeArithmetic, SecondsBetweenAndOrdering) {
    const DateTime a(2024, 2, 28, 23, 0, 0);
    const DateTime b(2024, 3, 1, 1, 0, 0);
    EXPECT_EQ(DateTime::TotalSecondsBetween(a, b), 26 * 3600);
    EXPECT_EQ(DateTime::TotalSecondsBetween(b, a), -26 * 3600);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_EQ(a.AddSeconds(26 * 3600), b);
    EXPECT_LT(DateTime(2026, 1, 1, 0, 0, 59), DateTime(2026, 1, 1, 0, 1, 0));
    EXPECT_LT(DateTime(2025, 12, 31, 23, 59, 59), DateTime(2026, 1, 1));
    EXPECT_EQ(DateTime::FromEpochSeconds(0).ToString(), "1970-01-01 00:00:00");
    // Negative epoch seconds must round down to the previous day; plain division towards zero
    // would land in 1970.
    EXPECT_EQ(DateTime::FromEpochSeconds(-1).ToString(), "1969-12-31 23:59:59");
    // About 3.2e11 seconds, far more than 32 bits hold, so the difference needs a wide type.
    EXPECT_EQ(DateTime::TotalSecondsBetween(DateTime::Min(), DateTime::Max()),
              DateTime::Max().ToEpochSeconds() - DateTime::Min().ToEpochSeconds());
}

// Local conversions follow the process time zone; a fixed zone with daylight saving makes the
// expectations exact.
TEST(DateTimeLocal, RoundTripsThroughTheLocalZone) {
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards old serves only to
    // tell whether TZ was set at all.
    const std::string saved = old ? old : "";
    // In POSIX notation the sign is reversed: CET-1 is one hour ahead of UTC, and CEST is two
    // hours ahead from the last Sunday of March to the last Sunday of October. So 10:00 UTC reads
    // 11:00 in January and 12:00 in July.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();

    const std::time_t winter = 1767261600; // 2026-01-01 10:00:00 UTC
    EXPECT_EQ(DateTime::FromUnixLocal(winter).ToString(), "2026-01-01 11:00:00");
    const std::time_t summer = 1782900000; // 2026-07-01 10:00:00 UTC
    EXPECT_EQ(DateTime::FromUnixLocal(summer).ToString(), "2026-07-01 12:00:00");
    EXPECT_EQ(DateTime(2026, 1, 1, 11, 0, 0).ToUnixLocal(), winter);
    EXPECT_EQ(DateTime(2026, 7, 1, 12, 0, 0).ToUnixLocal(), summer);

    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library picks up a changed TZ here; without this call later tests could still see the
    // test zone.
    tzset();
}

} // namespace
