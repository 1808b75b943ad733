#pragma once

// Symbol patterns and character values of Code 128.
namespace Code128Table {

constexpr int Shift = 98;
constexpr int CodeC = 99;
constexpr int CodeB = 100; // FNC4 in set B
constexpr int CodeA = 101; // FNC4 in set A
constexpr int Fnc1 = 102;
constexpr int StartA = 103;
constexpr int StartB = 104;
constexpr int StartC = 105;
constexpr int Stop = 106;
constexpr int SymbolCount = 107;
constexpr int SymbolModules = 11;
constexpr int StopModules = 13;
constexpr int NotEncodable = -1;

// Bar and space widths of a symbol value, bar first: six elements of 11 modules,
// seven of 13 for the stop.
const char *widths(int value);
int moduleCount(int value);

// Symbol value of a byte in set A or set B, or NotEncodable.
int valueInSetA(unsigned char byte);
int valueInSetB(unsigned char byte);

} // namespace Code128Table
