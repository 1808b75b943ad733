/*
 * Builds Code 39 module strings. A table of wide/narrow element patterns is expanded once into a
 * shared map from each one-character string to its modules. setBarText frames the text with '*',
 * appends each character's modules and counts which characters it could and could not encode.
 * Every Code39Object refers to that same map.
 */
#include "Code39Object.h"

namespace {

// Element widths of each character, bar first, 1 for a wide element.
struct Code39Character
{
    char character;
    const char *elements;
};

const Code39Character kCharacters[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
    {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}, {'*', "010010100"},
};

// Narrow elements are one module and wide ones two; a narrow space follows as
// the gap between characters.
QString modulesOf(const char *elements)
{
    QString modules;
    bool bar = true;
    // For '0', "000110100" gives 1 0 1 00 11 0 11 0 1 and then the gap: "1010011011010", 13
    // modules.
    for (const char *e = elements; *e; ++e, bar = !bar)
        modules += QString(*e == '1' ? 2 : 1, bar ? QLatin1Char('1') : QLatin1Char('0'));
    return modules + QLatin1Char('0');
}

const QMap<QString, QString> &patternMap()
{
    // Built on the first call and shared afterward. Keys are one-character strings to match the
    // QString::mid lookups.
    static const QMap<QString, QString> map = [] {
        QMap<QString, QString> patterns;
        for (const Code39Character &entry : kCharacters)
            patterns.insert(QString(QLatin1Char(entry.character)), modulesOf(entry.elements));
        return patterns;
    }();
    return map;
}

} // namespace

Code39Object::Code39Object() : m_patterns(patternMap()) {}

void Code39Object::setBarText(const QString &text)
{
    m_modules.clear();
    m_text = text;
    // The counters restart with each text, so they describe only the last one.
    m_skipped = 0;
    m_encoded = 0;
    // An empty text leaves modules empty, without even the '*' frame.
    if (text.isEmpty())
        return;
    const QString framed = QLatin1Char('*') + text + QLatin1Char('*');
    for (int i = 0; i < framed.size(); ++i) {
        // Lookup is per QChar and case-sensitive, so lowercase letters are missing from the map
        // and are skipped.
        const auto pattern = m_patterns.constFind(framed.mid(i, 1));
        const bool frame = i == 0 || i == framed.size() - 1;
        if (pattern == m_patterns.constEnd()) {
            ++m_skipped;
            continue;
        }
        m_modules += pattern.value();
        // A '*' inside the text is found and counted as encoded; the two frame characters never
        // count.
        if (!frame)
            ++m_encoded;
    }
}
