/*
 * Encodes 14 digits as ITF-14 and paints them. createITF14 normalises the text, optionally
 * computes its check digit, and stores the text together with its module string. The query and
 * painting methods read that stored pair. Every access to m_text and m_modules happens under
 * m_mutex, so encoding and painting on different threads see a consistent pair. Bars are painted
 * through BarPainter at rect.width() divided by the module count. Bearer bars are filled
 * rectangles inside the given rect.
 */
#include "ITF14.h"

#include "BarPainter.h"

#include <QPainter>
#include <QRectF>

namespace {

// Narrow (N) and wide (W) elements of each digit.
const char *const kDigitWidths[10] = {
    "NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW", "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN",
};

const char *const kStart = "1010";
const char *const kStop = "1101";
constexpr int kArticleLength = 13;

// Any non-digit counts as 0 here; encodeITF14 rejects such text on its own.
int digitValue(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

QString normalisedLength(const QString &text)
{
    // A text longer than 14 is cut to 13, one of 13 or 14 is kept, and a shorter one is padded
    // with leading zeros: "12345" becomes "0000000012345".
    if (text.size() > kArticleLength + 1)
        return text.left(kArticleLength);
    if (text.size() >= kArticleLength)
        return text;
    return QString(kArticleLength - text.size(), QLatin1Char('0')) + text;
}

// Which bars each bearer kind draws: bit 0 top, 1 left, 2 right, 3 bottom.
struct BearerKind
{
    int type;
    int edges;
};

const BearerKind kBearerKinds[] = {
    {ITF14::BearerFrame, 0b1111},
    {ITF14::BearerTopBottom, 0b1001},
};

const BearerKind *bearerKind(int type)
{
    for (const BearerKind &kind : kBearerKinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

} // namespace

ITF14::ITF14() = default;

ITF14::~ITF14() = default;

int ITF14::createITF14(const QString &text, bool addCheckDigit)
{
    if (text.isEmpty())
        return -1;
    QMutexLocker lock(&m_mutex);
    const QString normalised = normalisedLength(text);
    // With a check digit only the first 13 characters are kept, so a 14-digit text has its last
    // digit replaced by the computed one.
    m_text = addCheckDigit ? checkDigit(normalised.left(kArticleLength)) : QLatin1Char('0') + normalised;
    m_modules = encodeITF14(m_text);
    // m_text keeps the normalised text even when encoding fails, for example on non-digits.
    return m_modules.isEmpty() ? -1 : 0;
}

QString ITF14::checkDigit(const QString &text)
{
    if (text.size() != kArticleLength)
        return text;
    int sum = 0;
    for (int i = 0; i < kArticleLength; ++i)
        sum += digitValue(text.at(i)) * (i % 2 == 0 ? 3 : 1);
    return text + QString::number((10 - sum % 10) % 10);
}

bool ITF14::checkNumericOnly(const QString &text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString ITF14::encodeITF14(const QString &text)
{
    if ((text.size() != kArticleLength && text.size() != kArticleLength + 1) || !checkNumericOnly(text))
        return QString();
    QString modules = QLatin1String(kStart);
    // Digits go in pairs. The first digit's five widths become the bars and the second's the
    // spaces, interleaved bar then space, with wide meaning two modules. A 13-digit text uses
    // digit 0's pattern for its last spaces. Each pattern has two wide elements, so a pair is 14
    // modules and a symbol is 4 + 7×14 + 4 = 106.
    for (int i = 0; i < text.size(); i += 2) {
        const char *bars = kDigitWidths[digitValue(text.at(i))];
        const char *spaces = kDigitWidths[i + 1 < text.size() ? digitValue(text.at(i + 1)) : 0];
        for (int e = 0; e < 5; ++e) {
            modules += QLatin1String(bars[e] == 'W' ? "11" : "1");
            modules += QLatin1String(spaces[e] == 'W' ? "00" : "0");
        }
    }
    return modules + QLatin1String(kStop);
}

QString ITF14::getITF14String() const
{
    QMutexLocker lock(&m_mutex);
    return m_text;
}

int ITF14::getBarcodeBufLen() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_modules.size());
}

QString ITF14::moduleString() const
{
    QMutexLocker lock(&m_mutex);
    return m_modules;
}

void ITF14::painterITF14(QPainter *painter, const QRectF &rect)
{
    if (!painter)
        return;
    QMutexLocker lock(&m_mutex);
    if (m_modules.isEmpty())
        return;
    // With 106 modules on a 212-pixel-wide rect, each module is 2 pixels. The lock stays held
    // while painting, so a concurrent createITF14 waits.
    BarPainter bars(painter, rect, rect.width() / m_modules.size());
    for (int i = 0; i < m_modules.size(); ++i) {
        if (m_modules.at(i) == QLatin1Char('1'))
            bars.addBar(i);
    }
    bars.finish();
}

void ITF14::painterBearerBar(QPainter *painter, const QRectF &rect, double width, int type)
{
    // getBarcodeBufLen takes and releases m_mutex itself, so the lock is not held while drawing.
    // QMutex is not recursive, and locking it around this call would block forever.
    if (!painter || getBarcodeBufLen() == 0)
        return;
    const BearerKind *kind = bearerKind(type);
    // NoBearer and any unknown kind draw nothing.
    if (!kind)
        return;
    // Each bar lies inside rect with the given thickness; in the frame the corners are covered
    // twice.
    const QRectF edges[] = {
        {rect.left(), rect.top(), rect.width(), width},
        {rect.left(), rect.top(), width, rect.height()},
        {rect.left() + rect.width() - width, rect.top(), width, rect.height()},
        {rect.left(), rect.top() + rect.height() - width, rect.width(), width},
    };
    // With no pen, drawRect fills exactly the rectangle; save and restore leave the caller's pen
    // and brush unchanged.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    for (int edge = 0; edge < 4; ++edge) {
        if (kind->edges & (1 << edge))
            painter->drawRect(edges[edge]);
    }
    painter->restore();
}
