/*
 * Holds the Code 128 symbol patterns as strings of bar and space widths, indexed by symbol value,
 * and maps bytes to symbol values in sets A and B. The mapping uses a short table of byte ranges:
 * a byte's range is found, and the value of the range's first byte is offset by the byte's
 * distance from it. widths and moduleCount serve the module writer.
 */
#include "Code128Table.h"

namespace Code128Table {
namespace {

const char *const kWidths[SymbolCount] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// Byte ranges and the symbol value of their first byte in each set. The bytes
// 195 to 206 stand for the function, code-switch, start and stop symbols.
struct ByteRange
{
    int first;
    int last;
    int setA;
    int setB;
};

// Bytes 127 to 194 and 207 to 255 lie in no range and are NotEncodable in both sets.
const ByteRange kCharacterValues[] = {
    {0, 31, 64, NotEncodable},
    {32, 95, 0, 0},
    {96, 126, NotEncodable, 64},
    {195, 206, 95, 95},
};

const ByteRange *rangeOf(unsigned char byte)
{
    for (const ByteRange &range : kCharacterValues) {
        if (byte >= range.first && byte <= range.last)
            return &range;
    }
    return nullptr;
}

int valueFrom(int firstValue, const ByteRange &range, unsigned char byte)
{
    // For example, 'a' (97) in set B gives 64 + 1 = 65, byte 10 in set A gives 64 + 10 = 74, and
    // byte 200 gives 95 + 5 = 100 in either set.
    return firstValue == NotEncodable ? NotEncodable : firstValue + (byte - range.first);
}

} // namespace

const char *widths(int value)
{
    // nullptr for any value outside 0 to 106.
    return value >= 0 && value < SymbolCount ? kWidths[value] : nullptr;
}

int moduleCount(int value)
{
    // Counts by value alone and does not check that the value exists.
    return value == Stop ? StopModules : SymbolModules;
}

int valueInSetA(unsigned char byte)
{
    const ByteRange *range = rangeOf(byte);
    return range ? valueFrom(range->setA, *range, byte) : NotEncodable;
}

int valueInSetB(unsigned char byte)
{
    const ByteRange *range = rangeOf(byte);
    return range ? valueFrom(range->setB, *range, byte) : NotEncodable;
}

} // namespace Code128Table
