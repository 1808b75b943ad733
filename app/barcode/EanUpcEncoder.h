#pragma once

#include <QString>

// The EAN-13, EAN-8, UPC-A and UPC-E symbols with their 2- and 5-digit
// add-ons: typed digits become the completed digit text (data, check digit,
// add-on) and a module string of '1' (bar) and '0' (space) with the guard
// patterns, ready to paint. UPC-E is number system 0.
class EanUpcEncoder
{
public:
    enum class Family
    {
        None,
        Ean13,
        Ean8,
        UpcA,
        UpcE
    };

    // What a text gives: both texts empty and a reason when it does not encode.
    struct Result
    {
        QString checkedText;
        QString moduleString;
        QString error;
    };

    static Family familyOf(int id);
    static bool isEanUpc(int id) { return familyOf(id) != Family::None; }
    // 0, 2 or 5.
    static int addOnLength(int id);
    // Digits typed before the check digit: 12, 7, 11, or 7 (number system and six).
    static int dataDigits(Family family);

    // Short texts get zeros in front; a typed check digit must be the right
    // one, and a UPC-E number system must be 0.
    static Result encode(const QString &text, int id);

    static QString ean13CheckDigit(const QString &digits);
    static QString ean8CheckDigit(const QString &digits);
    static QString upcACheckDigit(const QString &digits);
    // The check digit of the UPC-A number the UPC-E digits stand for.
    static QString upcECheckDigit(const QString &digits);
    static QString checkDigit(Family family, const QString &digits);
    // The UPC-A digits (without check digit) of a number system and six UPC-E digits.
    static QString expandUpcE(const QString &digits);

    static QString buildEan13Modules(const QString &checkedText, int id);
    static QString buildEan8Modules(const QString &checkedText, int id);
    static QString buildUpcAModules(const QString &checkedText, int id);
    static QString buildUpcEModules(const QString &checkedText, int id);
    static QString buildModules(const QString &checkedText, int id);
    // The six-letter parity of number system 0 for the check digit; "" outside 0-9.
    static QString upcEParityPattern(const QString &checkDigit);
    // The light gap, start and digits of an add-on in its parity.
    static QString addOnModules(const QString &digits, const QString &gap);
};
