#include "ModuleMatrixPainter.h"

#include "VPdf417.h"
#include "VQRCode.h"

#include <QImage>
#include <QPainter>
#include <QVector>

namespace {

// The dark runs of one row, each run as one rectangle, so that adjacent
// modules leave no seam between them; the whole symbol then goes to the
// painter in one call.
template <class IsDark>
void addRow(QVector<QRectF> &runs, const QRectF &rect, int row, int rows, int columns, IsDark isDark)
{
    const double moduleWidth = rect.width() / columns;
    const double moduleHeight = rect.height() / rows;
    const double top = rect.y() + row * moduleHeight;
    int column = 0;
    while (column < columns) {
        if (!isDark(column)) {
            ++column;
            continue;
        }
        const int start = column;
        while (column < columns && isDark(column))
            ++column;
        runs.append(QRectF(rect.x() + start * moduleWidth, top, (column - start) * moduleWidth, moduleHeight));
    }
}

// Black fills without outline and without antialiasing: module edges stay
// sharp on a printer's raster.
class ModulePainting
{
public:
    explicit ModulePainting(QPainter *painter) : m_painter(painter)
    {
        m_painter->save();
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(QBrush(Qt::black));
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    ~ModulePainting() { m_painter->restore(); }
    ModulePainting(const ModulePainting &) = delete;
    ModulePainting &operator=(const ModulePainting &) = delete;

private:
    QPainter *m_painter;
};

// The runs go in one call: the raster engine fills them exactly as one call
// each, and the PDF writer makes one fill of the whole symbol, which keeps a
// page's content small and leaves no seam between rows in a viewer.
void paintRuns(QPainter *painter, const QVector<QRectF> &runs)
{
    const ModulePainting painting(painter);
    painter->drawRects(runs);
}

} // namespace

void ModuleMatrixPainter::paintQRCode(QPainter *painter, const QRectF &rect, const QRcode &code)
{
    const int n = code.width;
    if (!painter || n <= 0 || !code.data)
        return;
    QVector<QRectF> runs;
    for (int row = 0; row < n; ++row) {
        const unsigned char *modules = code.data + row * n;
        addRow(runs, rect, row, n, n, [modules](int column) { return (modules[column] & 1) != 0; });
    }
    paintRuns(painter, runs);
}

void ModuleMatrixPainter::paintPdf417(QPainter *painter, const QRectF &rect, const _pdf417param &param)
{
    const int columns = param.bitColumns;
    const int rows = param.codeRows;
    if (!painter || columns <= 0 || rows <= 0 || !param.outBits)
        return;
    const int stride = columns / 8 + 1;
    if (param.lenBits < stride * rows)
        return;
    QVector<QRectF> runs;
    for (int row = 0; row < rows; ++row) {
        const unsigned char *bits = param.outBits + row * stride;
        addRow(runs, rect, row, rows, columns,
               [bits](int column) { return (bits[column / 8] & (0x80 >> (column % 8))) == 0; });
    }
    paintRuns(painter, runs);
}

void ModuleMatrixPainter::paintImage(QPainter *painter, const QRectF &rect, const QImage &image)
{
    if (!painter || image.isNull())
        return;
    painter->save();
    // Stretched without smoothing: a module stays one solid block.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(rect, image);
    painter->restore();
}
