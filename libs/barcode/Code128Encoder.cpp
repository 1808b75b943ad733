/*
 * Turns a byte string into the modules of a Code 128 symbol. encodeFixed keeps the code set its
 * start symbol names and follows only switch symbols carried by the bytes themselves, while
 * encodeAutomatic picks set C for runs of four or more digits and set B for the rest. Both collect
 * symbol values, start first, in a SymbolRow, which refuses a symbol that would not fit, so a long
 * text fails instead of being cut. write adds the modulo-103 check and the stop and expands each
 * value into modules through Code128Table. Every encoding clears the record first, and m_count is
 * set only at the end of write, so any failure leaves it empty.
 */
#include "Code128Encoder.h"

#include "Code128Table.h"

#include <QVarLengthArray>

using namespace Code128Table;

namespace {

// The symbol values of one encoding, start first. Adding refuses a symbol that
// would leave no room for the check and stop symbols in the module buffer.
class SymbolRow
{
public:
    bool add(int value)
    {
        const int modules = m_modules + moduleCount(value);
        // Room for the 11-module check and the 13-module stop is kept on every add, so start and
        // data may use 4072 of the 4096 modules, at most 370 eleven-module symbols.
        if (modules + SymbolModules + StopModules > Code128Encoder::Capacity)
            return false;
        m_modules = modules;
        m_values.append(value);
        return true;
    }
    const int *values() const { return m_values.constData(); }
    int size() const { return int(m_values.size()); }

private:
    QVarLengthArray<int, 64> m_values;
    int m_modules = 0;
};

enum class CodeSet
{
    None,
    A,
    B,
    C
};

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

int pairValue(const QByteArray &bytes, int at)
{
    return (bytes[at] - '0') * 10 + (bytes[at + 1] - '0');
}

struct StartSymbols
{
    Code128Encoder::Start start;
    int value;
    CodeSet set;
    bool fnc1;
};

const StartSymbols kStarts[] = {
    {Code128Encoder::Start::A, StartA, CodeSet::A, false},
    {Code128Encoder::Start::B, StartB, CodeSet::B, false},
    {Code128Encoder::Start::C, StartC, CodeSet::C, false},
    {Code128Encoder::Start::Gs1, StartC, CodeSet::C, true},
};

const StartSymbols &startSymbols(Code128Encoder::Start start)
{
    for (const StartSymbols &entry : kStarts) {
        if (entry.start == start)
            return entry;
    }
    // An unknown Start falls back to the first entry, set A.
    return kStarts[0];
}

CodeSet setAfter(CodeSet set, int value)
{
    // Only CodeC and a switch into the other of A and B change the set; value 101 in set A and
    // value 100 in set B are FNC4 and keep it.
    if (value == CodeC)
        return CodeSet::C;
    if (set == CodeSet::A && value == CodeB)
        return CodeSet::B;
    if (set == CodeSet::B && value == CodeA)
        return CodeSet::A;
    return set;
}

// Symbols that would change the code set or end the symbol behind the
// automatic mode's back; it keeps track of sets B and C itself.
bool breaksAutomaticSet(int value)
{
    return value == Shift || value == CodeC || value == CodeA || value >= StartA;
}

bool startsDigitRun(const QByteArray &bytes, int at)
{
    // Four bytes are needed from at onward, so three digits at the end stay in set B.
    if (at + 3 >= bytes.size())
        return false;
    for (int i = at; i < at + 4; ++i) {
        if (!isDigit(bytes[i]))
            return false;
    }
    return true;
}

} // namespace

bool Code128Encoder::encodeFixed(const QByteArray &bytes, Start start)
{
    clear();
    const StartSymbols &first = startSymbols(start);
    SymbolRow row;
    // The start symbol always fits in an empty row.
    row.add(first.value);
    // The Gs1 start is StartC followed directly by FNC1.
    if (first.fnc1)
        row.add(Fnc1);
    CodeSet set = first.set;
    const int size = int(bytes.size());
    for (int at = 0; at < size;) {
        if (set == CodeSet::C) {
            // Only digit pairs: a lone last digit or anything else would read back
            // as other content.
            if (at + 1 >= size || !isDigit(bytes[at]) || !isDigit(bytes[at + 1]))
                return false;
            if (!row.add(pairValue(bytes, at)))
                return false;
            at += 2;
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(bytes[at]);
        const int value = set == CodeSet::A ? valueInSetA(byte) : valueInSetB(byte);
        if (value == NotEncodable || !row.add(value))
            return false;
        set = setAfter(set, value);
        ++at;
    }
    // An empty text in fixed mode still makes a symbol: start, FNC1 for Gs1, check and stop.
    return write(row.values(), row.size());
}

bool Code128Encoder::encodeAutomatic(const QByteArray &bytes)
{
    clear();
    SymbolRow row;
    CodeSet set = CodeSet::None;
    const int size = int(bytes.size());
    for (int at = 0; at < size;) {
        if (startsDigitRun(bytes, at)) {
            if (!row.add(at == 0 ? StartC : CodeC))
                return false;
            set = CodeSet::C;
            // Takes every following digit pair, not just the four that were checked, and leaves an
            // odd last digit for set B: "12345" gives StartC, 12, 34, then CodeB and 21 for '5'.
            for (; at + 1 < size && isDigit(bytes[at]) && isDigit(bytes[at + 1]); at += 2) {
                if (!row.add(pairValue(bytes, at)))
                    return false;
            }
            continue;
        }
        if (set != CodeSet::B) {
            if (!row.add(at == 0 ? StartB : CodeB))
                return false;
            set = CodeSet::B;
        }
        const int value = valueInSetB(static_cast<unsigned char>(bytes[at]));
        // Bytes whose set-B value is Shift, CodeC, CodeA or a start or stop symbol make the whole
        // text fail; FNC1 and FNC4 (100) are let through.
        if (value == NotEncodable || breaksAutomaticSet(value) || !row.add(value))
            return false;
        ++at;
    }
    return write(row.values(), row.size());
}

bool Code128Encoder::write(const int *values, int symbolCount)
{
    // An empty row only comes from encodeAutomatic given an empty text.
    if (symbolCount == 0)
        return false;
    // The check is the start value plus each later value times its position, modulo 103: for
    // "12345", 105 + 12×1 + 34×2 + 100×3 + 21×4 = 569, and 569 mod 103 = 54.
    int check = values[0];
    for (int position = 1; position < symbolCount; ++position)
        check += values[position] * position;
    check %= 103;

    int count = 0;
    auto append = [&](int value) {
        bool bar = true;
        // Width digits alternate bar and space, bar first, and each digit writes that many
        // modules. The SymbolRow limit keeps count within Capacity.
        for (const char *width = widths(value); *width; ++width, bar = !bar) {
            for (int n = *width - '0'; n > 0; --n)
                m_modules[count++] = bar ? 1 : 0;
        }
    };
    for (int i = 0; i < symbolCount; ++i)
        append(values[i]);
    append(check);
    append(Stop);
    m_count = count;
    return true;
}
