/*
 * Formats numbers and spreadsheet date serials as text without depending on the C locale.
 * numberText writes 15 significant digits with std::to_chars, rounded and toInt read that text
 * back with std::from_chars, and leadingNumber parses the number at a text's start. dateTimeText
 * splits a serial into a whole day and a fraction, turns the fraction into a clock with carries,
 * and maps the day through daysFromCivil and civilFromDays. The counted 29 February 1900 is
 * handled separately.
 */
#include "CellText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Day 2958465 is 31 December 9999, the last day spreadsheets count.
constexpr double lastSerialDay = 2958465.0;
constexpr int leapDaySerial = 60; // the 29 February 1900 the system counts

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long long daysFromCivil(long long year, unsigned month, unsigned day)
{
    // Moves January and February into the previous year, so each counted year starts on 1 March
    // and ends with the leap day; for example, 2000-03-01 gives 11017.
    year -= month <= 2;
    // Floors the division for negative years so that every 400-year era holds exactly 146097 days.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the count of days from 0000-03-01 to 1970-01-01, which makes the result relative
    // to 1970.
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

void civilFromDays(long long days, long long &year, unsigned &month, unsigned &day)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so mp 10 and 11 are January and February, which belong to the
    // next civil year.
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
}

struct Clock
{
    int hours = 0, minutes = 0, seconds = 0;
    bool nextDay = false;
};

Clock clockOf(double fraction)
{
    Clock clock;
    // Zero, negative and NaN fractions all give 0:00:00.
    if (!(fraction > 0))
        return clock;
    const double hours = fraction * 24;
    clock.hours = static_cast<int>(hours);
    const double minutes = (hours - clock.hours) * 60;
    clock.minutes = static_cast<int>(minutes);
    // Seconds are rounded to nearest: a fraction of 0.9999999 reaches 59.99 seconds, which rounds
    // to 60 and carries through 60 minutes and 24 hours to 0:00:00 on the next day.
    clock.seconds = static_cast<int>(std::floor((minutes - clock.minutes) * 60 + 0.5));
    // Rounding may reach a full minute; carry it up to the day.
    if (clock.seconds >= 60) {
        clock.seconds -= 60;
        ++clock.minutes;
    }
    if (clock.minutes >= 60) {
        clock.minutes -= 60;
        ++clock.hours;
    }
    if (clock.hours >= 24) {
        clock.hours -= 24;
        clock.nextDay = true;
    }
    return clock;
}

} // namespace

std::string CellText::numberText(double value)
{
    char buffer[64];
    // Precision 15 in general format matches "%.15g", and 64 bytes hold any double written that
    // way.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

double CellText::rounded(double value)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = numberText(value);
    double result = 0;
    // Reading the 15-digit text back drops binary noise; for example, 0.1 + 0.2 becomes exactly
    // the double nearest 0.3.
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

int CellText::toInt(double value)
{
    const double whole = std::trunc(rounded(value));
    if (std::isnan(whole))
        return 0;
    // Clamps while still a double, because converting a value outside the range of int is
    // undefined.
    if (whole >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(whole);
}

double CellText::leadingNumber(const std::string &text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    while (begin != end && (*begin == ' ' || (*begin >= '\t' && *begin <= '\r')))
        ++begin;
    // from_chars accepts no plus sign, so a leading plus is skipped unless a minus follows, which
    // would otherwise let "+-5" read as -5.
    if (begin != end && *begin == '+' && begin + 1 != end && *(begin + 1) != '-')
        ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // A text with no number at its start, such as "abc", gives 0; "12abc" gives 12.
    return result.ec == std::errc() ? value : 0;
}

std::string CellText::dateTimeText(double value)
{
    // NaN and every serial from the day after 9999-12-31 on keep their plain number text.
    if (std::isnan(value) || value >= lastSerialDay + 1)
        return numberText(value);
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    Clock clock = clockOf(fraction);
    // Serials of 0 and below print only the clock; a negative fraction shows as 0:00:00.
    if (whole <= 0) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", clock.hours, clock.minutes, clock.seconds);
        return buffer;
    }

    // A time that rounded up to 24:00:00 moves the date forward one day.
    long long serial = static_cast<long long>(whole) + (clock.nextDay ? 1 : 0);
    long long year = 1900;
    unsigned month = 2, day = 29;
    if (serial != leapDaySerial) {
        // Before the counted leap day serial 1 is 1900-01-01; after it every
        // serial is the number of days since 1899-12-30.
        const long long base =
            serial < leapDaySerial ? daysFromCivil(1899, 12, 31) : daysFromCivil(1899, 12, 30);
        // For example, serial 61 is 1899-12-30 plus 61 days, which is 1900-03-01, and serial 59 is
        // 1899-12-31 plus 59 days, which is 1900-02-28.
        civilFromDays(base + serial, year, month, day);
    }
    char buffer[128];
    // The clock is printed only when there is a fraction, so whole days print as y/m/d alone.
    if (fraction > 0)
        std::snprintf(buffer, sizeof buffer, "%lld/%u/%u %d:%02d:%02d", year, month, day, clock.hours,
                      clock.minutes, clock.seconds);
    else
        std::snprintf(buffer, sizeof buffer, "%lld/%u/%u", year, month, day);
    return buffer;
}
