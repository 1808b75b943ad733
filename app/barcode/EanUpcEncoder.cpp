/*
 * Turns digit text into the module string of EAN-13, EAN-8, UPC-A and UPC-E symbols, with an
 * optional 2- or 5-digit add-on, where "1" is a bar module and "0" a space. The id picks the
 * family and the add-on length from kVariants. encode validates the text, pads it on the left, and
 * computes or verifies the check digit to form checkedText. buildModules then hands checkedText to
 * the family's builder. The builder splits off the add-on and joins guard patterns, digit patterns
 * from the parity tables and the add-on's own patterns.
 */
#include "EanUpcEncoder.h"

#include "CommonHelpers.h"

#include <QCoreApplication>

namespace {

using Family = EanUpcEncoder::Family;

// addOn is the number of add-on digits: 0, 2 or 5.
struct Variant
{
    int id;
    Family family;
    int addOn;
};

const Variant kVariants[] = {
    {13, Family::Ean13, 0}, {540, Family::Ean13, 2}, {541, Family::Ean13, 5}, {60000, Family::Ean8, 0},
    {520, Family::Ean8, 2}, {521, Family::Ean8, 5},  {34, Family::UpcA, 0},   {580, Family::UpcA, 2},
    {581, Family::UpcA, 5}, {37, Family::UpcE, 0},   {560, Family::UpcE, 2},  {561, Family::UpcE, 5},
};

// A linear search; ids outside the table, such as Code 128's 20, give null, which familyOf turns
// into Family::None.
const Variant *variantOf(int id)
{
    for (const Variant &variant : kVariants)
        if (variant.id == id)
            return &variant;
    return nullptr;
}

// Seven-module patterns of each digit: A odd parity (L), B even parity (G), C right-hand (R).
const char *const kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
// Set B is set C read backwards.
const char *const kSetB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                               "0111001", "0000101", "0010001", "0001001", "0010111"};
// Each entry is the bitwise inverse of the same digit in set A.
const char *const kSetC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                               "1001110", "1010000", "1000100", "1001000", "1110100"};

// The sets of the twelve digits after the first, chosen by the first digit.
const char *const kEan13Parity[10] = {"AAAAAACCCCCC", "AABABBCCCCCC", "AABBABCCCCCC", "AABBBACCCCCC",
                                      "ABAABBCCCCCC", "ABBAABCCCCCC", "ABBBAACCCCCC", "ABABABCCCCCC",
                                      "ABABBACCCCCC", "ABBABACCCCCC"};
// Picked by the add-on's value mod 4.
const char *const kAddOn2Parity[4] = {"AA", "AB", "BA", "BB"};
// Picked by the add-on's weighted digit sum mod 10, which addOnModules computes.
const char *const kAddOn5Parity[10] = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                       "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
// UPC-E, number system 0, by check digit: O odd (set A), E even (set B).
const char *const kUpcEParity[10] = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                     "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};

const QLatin1String kGuard("101");
const QLatin1String kCentreGuard("01010");
const QLatin1String kUpcEEndGuard("010101");
const QLatin1String kAddOnStart("1011");
const QLatin1String kAddOnSeparator("01");
// These are the spaces between the main symbol and its add-on. The EAN-13, UPC-A and UPC-E
// builders pass the nine-module gap, and only the EAN-8 builder passes the seven-module one.
const QLatin1String kWideGap("000000000");
const QLatin1String kNarrowGap("0000000");

// No check of its own: callers pass text already limited to the digits 0 to 9.
int digit(const QString &text, int index)
{
    return text.at(index).unicode() - '0';
}

// Any set other than 'A' or 'B', including 'C', reads set C.
QLatin1String pattern(QChar set, int value)
{
    const char *const *table = set == QLatin1Char('A') ? kSetA : set == QLatin1Char('B') ? kSetB : kSetC;
    return QLatin1String(table[value]);
}

// (10 - weighted sum mod 10) mod 10, the weights alternating from the left.
QString weightedCheckDigit(const QString &digits, int firstWeight, int secondWeight)
{
    // E.g. "123456789012" with weights 1 and 3 sums to 92, so the check digit is (10 - 2) % 10 =
    // 8. The outer % 10 turns a sum that ends in 0 into 0 rather than 10.
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digit(digits, i) * (i % 2 == 0 ? firstWeight : secondWeight);
    return QString::number((10 - sum % 10) % 10);
}

// Data digits and the add-on; an empty result for any other length.
QString splitOffAddOn(const QString &checked, int symbolDigits, int addOn, QString *addOnDigits)
{
    // E.g. EAN-13+2: 13 + 2 = 15 digits are required, and "123456789012834" splits into
    // "1234567890128" and "34".
    if (checked.size() != symbolDigits + addOn)
        return QString();
    *addOnDigits = checked.mid(symbolDigits);
    return checked.left(symbolDigits);
}

QString tr(const char *text)
{
    return QCoreApplication::translate("EanUpcEncoder", text);
}

} // namespace

EanUpcEncoder::Family EanUpcEncoder::familyOf(int id)
{
    const Variant *variant = variantOf(id);
    return variant ? variant->family : Family::None;
}

int EanUpcEncoder::addOnLength(int id)
{
    const Variant *variant = variantOf(id);
    return variant ? variant->addOn : 0;
}

// Counts the digits before the check digit; for UPC-E that is the number system plus six digits.
int EanUpcEncoder::dataDigits(Family family)
{
    switch (family) {
    case Family::Ean13:
        return 12;
    case Family::UpcA:
        return 11;
    case Family::Ean8:
    case Family::UpcE:
        return 7;
    case Family::None:
        break;
    }
    return 0;
}

EanUpcEncoder::Result EanUpcEncoder::encode(const QString &text, int id)
{
    Result result;
    const Family family = familyOf(id);
    // An unknown id or empty text gives a result with neither error nor modules.
    if (family == Family::None || text.isEmpty())
        return result;
    if (!isDigitsOnly(text)) {
        result.error = tr("Only the digits 0 to 9 can be encoded");
        return result;
    }
    const int data = dataDigits(family);
    const int addOn = addOnLength(id);
    QString digits = text;
    // Text of up to data + addOn digits is taken to lack the check digit and is zero-padded on the
    // left, e.g. "123" for EAN-8 becomes "0000123". Text with exactly one digit more is taken to
    // carry the check digit.
    if (digits.size() < data + addOn)
        digits = QString(data + addOn - digits.size(), QLatin1Char('0')) + digits;
    if (digits.size() > data + 1 + addOn) {
        result.error = tr("Too many digits: at most %1").arg(data + 1 + addOn);
        return result;
    }
    // Tested after padding, so a six-digit UPC-E text such as "123456" becomes "0123456" and
    // passes.
    if (family == Family::UpcE && digits.at(0) != QLatin1Char('0')) {
        result.error = tr("The number system of UPC-E must be 0");
        return result;
    }
    const QString check = checkDigit(family, digits.left(data));
    // E.g. Ean-13+2's sample "12345678901234" has 14 digits, which is fewer than 15, so no check
    // digit is read and 8 is computed. checkedText becomes "123456789012" + "8" + "34".
    if (digits.size() == data + 1 + addOn && digits.at(data) != check.at(0)) {
        result.error = tr("Wrong check digit %1: it must be %2").arg(digits.at(data)).arg(check);
        return result;
    }
    // With no add-on, right(0) adds nothing.
    result.checkedText = digits.left(data) + check + digits.right(addOn);
    result.moduleString = buildModules(result.checkedText, id);
    return result;
}

QString EanUpcEncoder::checkDigit(Family family, const QString &digits)
{
    switch (family) {
    case Family::Ean13:
        return ean13CheckDigit(digits);
    case Family::Ean8:
        return ean8CheckDigit(digits);
    case Family::UpcA:
        return upcACheckDigit(digits);
    case Family::UpcE:
        return upcECheckDigit(digits);
    case Family::None:
        break;
    }
    return QString();
}

// EAN-13 weights 1, 3 from the left over twelve digits, while EAN-8 and UPC-A weight 3, 1 over
// seven and eleven. In all three, the digit next to the check digit gets weight 3.
QString EanUpcEncoder::ean13CheckDigit(const QString &digits)
{
    return weightedCheckDigit(digits, 1, 3);
}

QString EanUpcEncoder::ean8CheckDigit(const QString &digits)
{
    return weightedCheckDigit(digits, 3, 1);
}

QString EanUpcEncoder::upcACheckDigit(const QString &digits)
{
    return weightedCheckDigit(digits, 3, 1);
}

QString EanUpcEncoder::expandUpcE(const QString &digits)
{
    // Zero suppression: the last of the six digits says where the zeros went.
    const QString ns = digits.left(1);
    // E.g. "0123456": the last digit is 6, so the result is "0" + "12345" + "0000" + "6" =
    // "01234500006". The input must hold seven digits, since digit(d, 5) reads the sixth digit
    // after the number system.
    const QString d = digits.mid(1, 6);
    const int last = digit(d, 5);
    if (last <= 2)
        return ns + d.left(2) + d.mid(5, 1) + QLatin1String("0000") + d.mid(2, 3);
    if (last == 3)
        return ns + d.left(3) + QLatin1String("00000") + d.mid(3, 2);
    if (last == 4)
        return ns + d.left(4) + QLatin1String("00000") + d.mid(4, 1);
    return ns + d.left(5) + QLatin1String("0000") + d.mid(5, 1);
}

QString EanUpcEncoder::upcECheckDigit(const QString &digits)
{
    // E.g. "0123456" expands to "01234500006", whose weighted sum with weights 3, 1 is 45, so the
    // check digit is 5.
    return upcACheckDigit(expandUpcE(digits));
}

QString EanUpcEncoder::addOnModules(const QString &digits, const QString &gap)
{
    if (digits.isEmpty())
        return QString();
    QString parity;
    if (digits.size() == 2) {
        // E.g. "34": 34 % 4 = 2 selects "BA".
        parity = QLatin1String(kAddOn2Parity[digits.toInt() % 4]);
    } else {
        // E.g. "34567": 3 * (3 + 5 + 7) + 9 * (4 + 6) = 135, so position 5 selects "AABBA".
        const int sum = 3 * (digit(digits, 0) + digit(digits, 2) + digit(digits, 4)) +
                        9 * (digit(digits, 1) + digit(digits, 3));
        parity = QLatin1String(kAddOn5Parity[sum % 10]);
    }
    // The gap comes first, then the start pattern; separators go only between digits, so a 5-digit
    // add-on adds 4 + 35 + 8 = 47 modules after the gap.
    QString modules = gap + kAddOnStart;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0)
            modules += kAddOnSeparator;
        modules += pattern(parity.at(i), digit(digits, i));
    }
    return modules;
}

QString EanUpcEncoder::buildEan13Modules(const QString &checkedText, int id)
{
    QString addOn;
    const QString symbol = splitOffAddOn(checkedText, 13, addOnLength(id), &addOn);
    if (symbol.isEmpty())
        return QString();
    // The first digit gets no bars of its own; it shows only in the parity of the next six. The
    // symbol has 3 + 42 + 5 + 42 + 3 = 95 modules.
    const QLatin1String parity(kEan13Parity[digit(symbol, 0)]);
    QString modules = kGuard;
    for (int i = 1; i < 13; ++i) {
        if (i == 7)
            modules += kCentreGuard;
        modules += pattern(parity.at(i - 1), digit(symbol, i));
    }
    return modules + kGuard + addOnModules(addOn, kWideGap);
}

QString EanUpcEncoder::buildEan8Modules(const QString &checkedText, int id)
{
    QString addOn;
    const QString symbol = splitOffAddOn(checkedText, 8, addOnLength(id), &addOn);
    if (symbol.isEmpty())
        return QString();
    QString modules = kGuard;
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            modules += kCentreGuard;
        // Left half from set A, right half from set C, so 3 + 28 + 5 + 28 + 3 = 67 modules.
        modules += pattern(i < 4 ? QLatin1Char('A') : QLatin1Char('C'), digit(symbol, i));
    }
    return modules + kGuard + addOnModules(addOn, kNarrowGap);
}

QString EanUpcEncoder::buildUpcAModules(const QString &checkedText, int id)
{
    QString addOn;
    const QString symbol = splitOffAddOn(checkedText, 12, addOnLength(id), &addOn);
    if (symbol.isEmpty())
        return QString();
    QString modules = kGuard;
    for (int i = 0; i < 12; ++i) {
        if (i == 6)
            modules += kCentreGuard;
        // Every one of the twelve digits is drawn, 95 modules in all.
        modules += pattern(i < 6 ? QLatin1Char('A') : QLatin1Char('C'), digit(symbol, i));
    }
    return modules + kGuard + addOnModules(addOn, kWideGap);
}

QString EanUpcEncoder::buildUpcEModules(const QString &checkedText, int id)
{
    QString addOn;
    // Eight digits are expected: the number system, the six drawn digits and the check digit.
    const QString symbol = splitOffAddOn(checkedText, 8, addOnLength(id), &addOn);
    if (symbol.isEmpty())
        return QString();
    // Number system and check digit travel in the parity only.
    const QString parity = upcEParityPattern(symbol.mid(7, 1));
    QString modules = kGuard;
    for (int i = 1; i < 7; ++i)
        modules += pattern(parity.at(i - 1) == QLatin1Char('O') ? QLatin1Char('A') : QLatin1Char('B'),
                           digit(symbol, i));
    // No centre guard: 3 + 42 + 6 = 51 modules before any add-on.
    return modules + kUpcEEndGuard + addOnModules(addOn, kWideGap);
}

QString EanUpcEncoder::buildModules(const QString &checkedText, int id)
{
    switch (familyOf(id)) {
    case Family::Ean13:
        return buildEan13Modules(checkedText, id);
    case Family::Ean8:
        return buildEan8Modules(checkedText, id);
    case Family::UpcA:
        return buildUpcAModules(checkedText, id);
    case Family::UpcE:
        return buildUpcEModules(checkedText, id);
    case Family::None:
        break;
    }
    return QString();
}

QString EanUpcEncoder::upcEParityPattern(const QString &checkDigit)
{
    // This guard keeps digit() from indexing kUpcEParity with a non-digit or a missing digit.
    if (checkDigit.size() != 1 || !isDigitsOnly(checkDigit))
        return QString();
    return QLatin1String(kUpcEParity[digit(checkDigit, 0)]);
}
