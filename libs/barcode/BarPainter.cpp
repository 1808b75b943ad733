#include "BarPainter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The raster engine's pixel rectangle for an aliased fill: each edge rounded on
// its own, after the transform.
QRect toFillRect(const QRectF &mapped)
{
    int x1 = qRound(mapped.x());
    int y1 = qRound(mapped.y());
    int x2 = qRound(mapped.right());
    int y2 = qRound(mapped.bottom());
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

// Far below the raster engine's sub-pixel precision.
constexpr double kWholePixelSlack = 1e-9;

int blackIndex(const QImage &image)
{
    const QVector<QRgb> colors = image.colorTable();
    for (int i = 0; i < colors.size() && i < 2; ++i) {
        if (colors.at(i) == qRgb(0, 0, 0))
            return i;
    }
    return -1;
}

} // namespace

BarPainter::BarPainter(QPainter *painter, const QRectF &rect, double moduleWidth)
    : m_painter(painter), m_rect(rect), m_moduleWidth(moduleWidth)
{
    m_direct = prepareDirect();
    if (!m_direct && m_painter->isActive() && m_painter->paintEngine() &&
        m_painter->paintEngine()->type() == QPaintEngine::Raster) {
        m_transform = m_painter->combinedTransform();
        m_pixelJoins = m_transform.type() <= QTransform::TxScale;
    }
}

bool BarPainter::prepareDirect()
{
    if (!m_painter->isActive() || !m_painter->paintEngine() ||
        m_painter->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    if (m_painter->device()->devType() != QInternal::Image)
        return false;
    QImage *image = static_cast<QImage *>(m_painter->device());
    if (image->format() != QImage::Format_Mono && image->format() != QImage::Format_MonoLSB)
        return false;
    if (image->devicePixelRatio() != 1.0 || m_painter->hasClipping() ||
        m_painter->testRenderHint(QPainter::Antialiasing) || m_painter->opacity() != 1.0)
        return false;
    const QPainter::CompositionMode mode = m_painter->compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return false;
    m_transform = m_painter->combinedTransform();
    if (m_transform.type() > QTransform::TxScale)
        return false;
    const int black = blackIndex(*image);
    if (black < 0)
        return false;

    m_image = image;
    m_lsbFirst = image->format() == QImage::Format_MonoLSB;
    m_blackIsOne = black == 1;
    const QRect rows = toFillRect(m_transform.mapRect(QRectF(0, m_rect.top(), 1, m_rect.height())));
    m_top = std::max(rows.top(), 0);
    m_bottom = std::min(rows.top() + rows.height(), image->height());
    m_mask.resize(image->bytesPerLine());
    std::fill(m_mask.begin(), m_mask.end(), 0);
    m_firstByte = int(m_mask.size());
    m_lastByte = -1;
    return true;
}

void BarPainter::addBar(int module)
{
    if (!m_direct) {
        addToRun(module);
        return;
    }
    const QRectF bar(m_rect.left() + module * m_moduleWidth, m_rect.top(), m_moduleWidth, m_rect.height());
    const QRect pixels = toFillRect(m_transform.mapRect(bar));
    const int from = std::max(pixels.left(), 0);
    const int to = std::min(pixels.left() + pixels.width(), m_image->width());
    for (int x = from; x < to; ++x)
        m_mask[x >> 3] |= m_lsbFirst ? (1u << (x & 7)) : (0x80u >> (x & 7));
    if (from < to) {
        m_firstByte = std::min(m_firstByte, from >> 3);
        m_lastByte = std::max(m_lastByte, (to - 1) >> 3);
    }
}

bool BarPainter::joinMerges(int module, bool antialiased) const
{
    if (!antialiased)
        return true;
    // Antialiased and turned: every module on its own, as ever.
    if (!m_pixelJoins)
        return false;
    const double x = m_transform.map(QPointF(m_rect.left() + module * m_moduleWidth, 0)).x();
    return std::abs(x - std::round(x)) < kWholePixelSlack;
}

void BarPainter::addToRun(int module)
{
    // Antialiased raster modules keep their own edges where they meet inside
    // a pixel: a merged bar would fill the seam that the two fills leave
    // there. Where they meet on a pixel boundary (bars snapped to a printer's
    // dots) no pixel is shared, and one fill covers every pixel as the two did
    // (a level of grey apart at most, where rounding leaves an edge a hair
    // off the boundary). A vector engine (the PDF writer) merges every join:
    // the bar covers exactly the area its modules did.
    const bool antialiased = m_painter->testRenderHint(QPainter::Antialiasing);
    if (m_runFirst >= 0 && module == m_runLast + 1 && (isVector() || joinMerges(module, antialiased))) {
        m_runLast = module;
        return;
    }
    closeRun(antialiased && !isVector());
    m_runFirst = module;
    m_runLast = module;
}

bool BarPainter::isVector() const
{
    const QPaintEngine *engine = m_painter->paintEngine();
    return engine && engine->type() != QPaintEngine::Raster;
}

void BarPainter::closeRun(bool ownModules)
{
    if (m_runFirst < 0)
        return;
    if (ownModules && m_runFirst == m_runLast)
        m_bars.append(QRectF(m_rect.left() + m_runFirst * m_moduleWidth, m_rect.top(), m_moduleWidth, m_rect.height()));
    else
        m_bars.append(QRectF(QPointF(m_rect.left() + m_runFirst * m_moduleWidth, m_rect.top()),
                             QPointF(m_rect.left() + m_runLast * m_moduleWidth + m_moduleWidth, m_rect.bottom())));
}

void BarPainter::paintThroughPainter()
{
    const bool vector = isVector();
    closeRun(m_painter->testRenderHint(QPainter::Antialiasing) && !vector);
    if (!vector) {
        for (const QRectF &bar : qAsConst(m_bars))
            m_painter->fillRect(bar, Qt::black);
        return;
    }
    // One fill for the whole symbol keeps a PDF page's content, and so its
    // writing and compression, a fraction of one fill a bar.
    m_painter->save();
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(Qt::black);
    m_painter->drawRects(m_bars);
    m_painter->restore();
}

void BarPainter::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_direct)
        writeDirect();
    else
        paintThroughPainter();
}

void BarPainter::writeDirect()
{
    if (m_lastByte < m_firstByte)
        return;
    // While a painter is active the image's data is its own (a copy taken now is
    // a deep one), which is where the painter writes too.
    uchar *bits = const_cast<uchar *>(m_image->constBits());
    const qsizetype stride = m_image->bytesPerLine();
    const int width = m_lastByte - m_firstByte + 1;
    const uchar *__restrict mask = m_mask.constData() + m_firstByte;
    for (int y = m_top; y < m_bottom; ++y) {
        uchar *__restrict line = bits + y * stride + m_firstByte;
        if (m_blackIsOne) {
            for (int b = 0; b < width; ++b)
                line[b] |= mask[b];
        } else {
            for (int b = 0; b < width; ++b)
                line[b] &= uchar(~mask[b]);
        }
    }
}
