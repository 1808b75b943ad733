/*
 * Shows a page image scaled into the widget, with a dotted grid of split lines over it and a solid
 * frame around it. setImage and resizeEvent both recompute the fitted image rectangle from the
 * widget and image sizes, and paintEvent draws only inside that rectangle. The two counts, each
 * capped at MaxCount, set how many rows and columns the grid cuts.
 */
#include "PdfSplitWidget.h"

#include "PdfPageFit.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kBackground(66, 76, 85, 60);
const QColor kGridLine(216, 33, 89);

} // namespace

PdfSplitWidget::PdfSplitWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void PdfSplitWidget::setImage(const QImage &image)
{
    m_image = image;
    m_imageRect = pdfPageFitRect(size(), m_image.size());
    update();
}

bool PdfSplitWidget::setTransverseCount(int count)
{
    if (count < 0 || count > MaxCount)
        return false;
    m_transverseCount = count;
    update();
    return true;
}

bool PdfSplitWidget::setPortraitCount(int count)
{
    if (count < 0 || count > MaxCount)
        return false;
    m_portraitCount = count;
    update();
    return true;
}

void PdfSplitWidget::resizeEvent(QResizeEvent *event)
{
    m_imageRect = pdfPageFitRect(size(), m_image.size());
    QWidget::resizeEvent(event);
}

void PdfSplitWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(kBackground, 1, Qt::DotLine));
    painter.setBrush(kBackground);
    painter.drawRoundedRect(rect(), 8, 8);
    // With no image or an empty fit, only the rounded background is drawn.
    if (m_image.isNull() || m_imageRect.isEmpty())
        return;

    const QRectF r = m_imageRect;
    // count split lines make count + 1 strips. For example, 2 transverse lines on a 300-pixel-high
    // image give rows of 100, with lines at 0, 100, 200 and 300 from the top.
    const double rowHeight = r.height() / (m_transverseCount + 1);
    const double columnWidth = r.width() / (m_portraitCount + 1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(r, m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);

    QPen grid(kGridLine, 1, Qt::DotLine, Qt::FlatCap);
    painter.setPen(grid);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i <= m_transverseCount + 1; ++i) {
        const int y = int(i * rowHeight + r.y());
        painter.drawLine(int(r.left()), y, int(r.right()), y);
    }
    for (int i = 0; i <= m_portraitCount + 1; ++i) {
        const int x = int(i * columnWidth + r.x());
        painter.drawLine(x, int(r.top()), x, int(r.bottom()));
    }
    // The outer border is drawn again as a solid line over the dotted edge lines.
    grid.setStyle(Qt::SolidLine);
    painter.setPen(grid);
    painter.drawRect(r);
}
