/*
 * Treats decimal text as a counter: splitCounter cuts it into a head that stays as it is and a
 * counted tail of at most ten characters, and counterText writes a value back, zero-padded to the
 * tail's width. getSerialFormat rewrites a text in that form. formatSerialData picks the step for
 * a position, applies the interval and wraps negative results inside the width.
 */
#include "SerialNumber.h"

#include <algorithm>

namespace CoreMethod {
namespace {

constexpr int kCountedWidth = 10;

// The width is the counted tail's length, kept so that padding can bring back its leading zeros.
struct Counter
{
    QString head;
    int width = 0;
    qint64 value = 0;
};

// Not an unsigned decimal number: 0.
qint64 countedValue(const QString &digits)
{
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

Counter splitCounter(const QString &text, int splitLength)
{
    Counter counter;
    // With splitLength 10, "ABC0000000123" keeps "0000000123" (value 123, width 10) behind the
    // head "ABC". A shorter text is counted whole and has an empty head.
    const QString counted = text.size() >= splitLength ? text.right(kCountedWidth) : text;
    counter.head = text.left(text.size() - counted.size());
    counter.width = int(counted.size());
    counter.value = countedValue(counted);
    return counter;
}

QString counterText(const Counter &counter, qint64 value)
{
    return counter.head + QString::number(value).rightJustified(counter.width, QLatin1Char('0'));
}

qint64 powerOfTen(int exponent)
{
    qint64 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

} // namespace

// Any non-digit makes the value 0, so "AB12", too short to split, becomes "0000".
QString getSerialFormat(const QString &text)
{
    const Counter counter = splitCounter(text, kCountedWidth + 1);
    return counterText(counter, counter.value);
}

QString formatSerialData(int addOrSub, int interval, int repeat, int count, QString start, int position)
{
    const Counter counter = splitCounter(start, kCountedWidth);
    if (count <= 1)
        return counterText(counter, counter.value);
    const qint64 lastStep = count - 1;
    // With repeat 2, count 5 and position 4, the step is (4 - 1) / 2 = 1. A position at or below 1
    // gives step 0.
    const qint64 step =
        repeat < 1 ? lastStep : std::min<qint64>((std::max(position, 1) - 1) / repeat, lastStep);
    const qint64 signedInterval = addOrSub == 0 ? qint64(interval) : -qint64(interval);
    // The counted part is below 10^10 and the steps below 2^31 each, so this stays far from overflow.
    qint64 value = counter.value + step * signedInterval;
    // Counting down from "002" by 1 at step 3 gives -1, which modulo 10^3 is 999 and prints as
    // "999".
    if (value < 0) {
        const qint64 modulus = powerOfTen(counter.width);
        value = (value % modulus + modulus) % modulus;
    }
    return counterText(counter, value);
}

} // namespace CoreMethod
