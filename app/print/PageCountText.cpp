/*
 * Builds the preview's page counter by joining total, count and page two at a time, adding a space
 * only where neither neighbour already is one or belongs to a script written without spaces.
 */
#include "PageCountText.h"

QString PageCountText::of(const QString &total, int count, const QString &page)
{
    return joined(joined(total, QString::number(count)), page);
}

QString PageCountText::joined(const QString &left, const QString &right)
{
    // An empty side adds no space: an empty total with count 5 gives "5", and then "5" with "Page"
    // gives "5 Page".
    if (left.isEmpty() || right.isEmpty() || runsOn(left.back()) || runsOn(right.front()))
        return left + right;
    return left + QLatin1Char(' ') + right;
}

// Space already there, or a character of a script written without spaces.
bool PageCountText::runsOn(QChar character)
{
    if (character.isSpace())
        return true;
    switch (character.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
        return true;
    default:
        return character.unicode() >= 0x3000 && character.unicode() <= 0x303F; // CJK punctuation
    }
}
