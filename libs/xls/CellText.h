#pragma once

#include <string>

// How cell values become texts and integers, independent of the C locale (a Qt
// host switches it to the user's, which would turn "3.25" into "3,25").
class CellText
{
public:
    // The value as "%.15g" writes it.
    static std::string numberText(double value);
    // The value rounded to 15 significant digits, as "%.15g" read back.
    static double rounded(double value);
    // The rounded value cut towards zero; values beyond int answer its nearest
    // limit, NaN answers 0.
    static int toInt(double value);
    // The number a text starts with (leading blanks skipped), 0 when none.
    static double leadingNumber(const std::string &text);
    // The spreadsheet's 1900 date system: "y/m/d", "y/m/d h:mm:ss" or "h:mm:ss".
    // Values past 9999-12-31 keep their "%.15g" text.
    static std::string dateTimeText(double value);
};
