#pragma once

#include <cstdint>
#include <string>

// One cell record of a sheet, as the reader answers it.
struct XlsCell
{
    std::uint16_t kind = 0; // the BIFF record number that held the cell
    bool numeric = false;   // a number (or a formula's numeric result) rather than text
    double number = 0;      // the value; for text, the number its text starts with
    std::string text;       // text cells: the text; numbers: the value in "%.15g"
};
