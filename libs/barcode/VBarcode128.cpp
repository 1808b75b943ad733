/*
 * Turns a text into Code 128 modules and paints them, with one mutex guarding the encoder and the
 * stored text. createBarcode128 maps the public code-set identifier to an encoder mode through
 * kModes. When the identifier is unknown or its encoding fails, it retries with the set
 * checkCode128 suggests. The accessors and both painters read the encoder's last result.
 */
#include "VBarcode128.h"

#include "BarPainter.h"

#include <QPainter>
#include <QRectF>

namespace {

enum class Mode
{
    Automatic,
    A,
    B,
    C,
    Gs1
};

struct CodeSetMode
{
    int codeSet;
    Mode mode;
};

// Only these five identifiers have a mode; for any other value modeOf returns null.
const CodeSetMode kModes[] = {
    {VBarcode128::Automatic, Mode::Automatic},
    {VBarcode128::SetA, Mode::A},
    {VBarcode128::SetB, Mode::B},
    {VBarcode128::SetC, Mode::C},
    {VBarcode128::Gs1, Mode::Gs1},
};

// The identifier that each answer of checkCode128 stands for.
const int kSuggestedCodeSets[] = {VBarcode128::SetA, VBarcode128::SetB, VBarcode128::SetC};

const CodeSetMode *modeOf(int codeSet)
{
    for (const CodeSetMode &entry : kModes) {
        if (entry.codeSet == codeSet)
            return &entry;
    }
    return nullptr;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isLowerLetter(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

} // namespace

VBarcode128::VBarcode128() = default;

VBarcode128::~VBarcode128() = default;

QString VBarcode128::autoCode128String(const QString &text, int codeSet, int *replacedCharacters)
{
    int replaced = 0;
    QString adapted = text;
    // Example for set C: "a5b" becomes "050" with 2 replaced, then "0050" after padding. Set B,
    // automatic and unknown identifiers return the text unchanged. The loops run over UTF-16
    // units, so a character outside the BMP counts as two replacements.
    if (codeSet == SetA) {
        for (QChar &c : adapted) {
            if (isLowerLetter(c)) {
                c = QLatin1Char('0');
                ++replaced;
            }
        }
    } else if (codeSet == SetC || codeSet == Gs1) {
        for (QChar &c : adapted) {
            if (!isDigit(c)) {
                c = QLatin1Char('0');
                ++replaced;
            }
        }
        if (adapted.size() % 2 != 0)
            adapted.prepend(QLatin1Char('0'));
    }
    if (replacedCharacters)
        *replacedCharacters = replaced;
    return adapted;
}

int VBarcode128::checkCode128(const char *text)
{
    // Example: "ABC12" gives 0, "1234" gives 2, and "123" and "abc" give 1. An empty text also
    // gives 1, and so does any byte outside digits and A-Z, UTF-8 bytes above 0x7F included.
    if (!text || !*text)
        return 1;
    int length = 0;
    bool upper = false;
    for (const char *p = text; *p; ++p, ++length) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte >= 'A' && byte <= 'Z')
            upper = true;
        else if (byte < '0' || byte > '9')
            return 1;
    }
    if (upper)
        return 0;
    return length % 2 == 0 ? 2 : 1;
}

int VBarcode128::createBarcode128(const QString &text, int codeSet, int *usedCodeSet)
{
    QMutexLocker lock(&m_mutex);
    m_text = text;
    int used = 0;
    // The encoder is cleared before any attempt, so an empty text returns -1 with no modules and
    // usedCodeSet 0.
    m_encoder.clear();
    if (!text.isEmpty()) {
        const QByteArray bytes = text.toUtf8();
        if (modeOf(codeSet) && encode(bytes, codeSet)) {
            used = codeSet;
        } else {
            // The fallback is always in kModes, so encode finds its mode; it may equal the
            // requested set and repeat that encoding.
            const int fallback = kSuggestedCodeSets[checkCode128(bytes.constData())];
            if (encode(bytes, fallback))
                used = fallback;
        }
    }
    if (usedCodeSet)
        *usedCodeSet = used;
    return used != 0 ? 0 : -1;
}

bool VBarcode128::encode(const QByteArray &bytes, int codeSet)
{
    // Needs an identifier modeOf knows, which createBarcode128 ensures before calling.
    switch (modeOf(codeSet)->mode) {
    case Mode::Automatic:
        return m_encoder.encodeAutomatic(bytes);
    case Mode::A:
        return m_encoder.encodeFixed(bytes, Code128Encoder::Start::A);
    case Mode::B:
        return m_encoder.encodeFixed(bytes, Code128Encoder::Start::B);
    case Mode::C:
        return m_encoder.encodeFixed(bytes, Code128Encoder::Start::C);
    case Mode::Gs1:
        return m_encoder.encodeFixed(bytes, Code128Encoder::Start::Gs1);
    }
    return false;
}

int VBarcode128::getBarcodeBufLen() const
{
    QMutexLocker lock(&m_mutex);
    return m_encoder.count();
}

QString VBarcode128::moduleString() const
{
    QMutexLocker lock(&m_mutex);
    QString modules(m_encoder.count(), QLatin1Char('0'));
    for (int i = 0; i < m_encoder.count(); ++i) {
        if (m_encoder.modules()[i])
            modules[i] = QLatin1Char('1');
    }
    return modules;
}

void VBarcode128::painterBarcode128(QPainter *painter, const QRectF &rect)
{
    if (!painter)
        return;
    QMutexLocker lock(&m_mutex);
    if (m_text.isEmpty())
        return;
    const int count = m_encoder.count();
    // Modules share the width evenly: 95 modules over 190 units give 2.0 each, and a zero count
    // divides by 1.
    const double moduleWidth = rect.width() / (count == 0 ? 1 : count);
    BarPainter bars(painter, rect, moduleWidth);
    const unsigned char *modules = m_encoder.modules();
    for (int i = 0; i < count; ++i) {
        if (modules[i])
            bars.addBar(i);
    }
    bars.finish();
}

void VBarcode128::painterBarcode128(QPainter *painter, const QRectF &rect, int moduleWidth)
{
    if (!painter)
        return;
    QMutexLocker lock(&m_mutex);
    const QRect pixels = rect.toRect();
    painter->save();
    painter->setPen(QPen(Qt::black, moduleWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Line centres start 10 pixels right of the left edge and step by moduleWidth, so with width 2
    // the bars sit at left+10, left+12 and so on.
    int x = pixels.left() + 10;
    const unsigned char *modules = m_encoder.modules();
    for (int i = 0; i < m_encoder.count(); ++i, x += moduleWidth) {
        if (modules[i])
            painter->drawLine(x, pixels.top() + 10, x, pixels.bottom());
    }
    painter->restore();
}
