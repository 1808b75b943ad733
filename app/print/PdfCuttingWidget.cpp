/*
 * Shows one page image fitted into the widget and lets the user drag a crop rectangle over it by
 * eight handles. setImage and every resize run layoutImage, which computes the fitted area with
 * pdfPageFitRect, scales the page to it and resets the rectangle to that whole area. A left-button
 * press picks a handle from the hit table. Each move then runs dragHandle, which moves the
 * handle's edges with moveEdge and clamps the result with keepRectInImage. paintEvent draws the
 * page, the outline, the handle bars, the shade outside the rectangle and, during a drag, a size
 * tip. cropRect and croppedImage give the rectangle relative to the page and refresh the scale.
 */
#include "PdfCuttingWidget.h"

#include "PdfPageFit.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <cmath>

namespace {

const QColor kBackground(66, 76, 85, 60);
const QColor kShade(66, 76, 85, 51);
const QColor kTip(94, 103, 111);
const QColor kOutline(0, 89, 156);

enum class Edge { None, Low, High }; // Low: left or top; High: right or bottom.

// Example for handle 1 on a rectangle (100, 100, 200, 150): x = 100 + 1 * 200 - 16 = 284 and y =
// 100 + 150 - 16 = 234, so its 20 x 20 box reaches 4 px past the corner.
struct Handle
{
    // Hit area relative to the rectangle: x = fx * w + dx, y = fy * h + dy.
    double fx, dx, fy, dy;
    int width, height;
    Qt::CursorShape cursor;
    Edge horizontal, vertical;
    // The edge handles alone leave the bound on the image's side to the clamp.
    bool checksImageBound;
};

// Indexed by handle id: 0 top-left, 1 bottom-right, 2 bottom-left, 3 top-right,
// 4 top, 5 bottom, 6 left, 7 right.
const std::array<Handle, 8> kHandles = {{
    {0, -4, 0, -4, 20, 20, Qt::SizeFDiagCursor, Edge::Low, Edge::Low, true},
    {1, -16, 1, -16, 20, 20, Qt::SizeFDiagCursor, Edge::High, Edge::High, true},
    {0, -4, 1, -16, 20, 20, Qt::SizeBDiagCursor, Edge::Low, Edge::High, true},
    {1, -16, 0, -4, 20, 20, Qt::SizeBDiagCursor, Edge::High, Edge::Low, true},
    {0.5, -12, 0, -4, 24, 8, Qt::SplitVCursor, Edge::None, Edge::Low, false},
    {0.5, -12, 1, -4, 24, 8, Qt::SplitVCursor, Edge::None, Edge::High, false},
    {0, -4, 0.5, -12, 8, 24, Qt::SplitHCursor, Edge::Low, Edge::None, true},
    {1, -4, 0.5, -12, 8, 24, Qt::SplitHCursor, Edge::High, Edge::None, true},
}};
// handleAt returns the first box that contains the point, so where boxes overlap on a small
// rectangle, the left and right edge handles win over the corners.
const std::array<int, 8> kHitOrder = {6, 7, 0, 1, 2, 3, 4, 5};

// The drawn bars: (fx, dx, fy, dy, width, height) as for the hit areas.
struct Bar
{
    double fx, dx, fy, dy;
    int width, height;
};
// Two bars form the L at each corner, in the order top-left, bottom-right, bottom-left, top-right;
// the last four mark the edge middles; all are drawn inside the rectangle.
const std::array<Bar, 12> kBars = {{
    {0, 0, 0, 0, 16, 4},     {0, 0, 0, 0, 4, 16},      {1, -16, 1, -4, 16, 4},  {1, -4, 1, -16, 4, 16},
    {0, 0, 1, -4, 16, 4},    {0, 0, 1, -16, 4, 16},    {1, -16, 0, 0, 16, 4},   {1, -4, 0, 0, 4, 16},
    {0.5, -12, 0, 0, 24, 4}, {0.5, -12, 1, -4, 24, 4}, {0, 0, 0.5, -12, 4, 24}, {1, -4, 0.5, -12, 4, 24},
}};

QRectF placed(const QRectF &r, double fx, double dx, double fy, double dy, int width, int height)
{
    return QRectF(r.x() + fx * r.width() + dx, r.y() + fy * r.height() + dy, width, height);
}

// One edge of the rectangle follows the mouse along one axis when the move
// leaves at least 24 px to the opposite edge and stays on the image.
bool moveEdge(Edge edge, double mouse, double imageStart, double imageLength, double &start, double &length,
              bool checkImageBound)
{
    constexpr int kMin = PdfCuttingWidget::MinimumSide;
    // Low edge example: start 100 and length 200 put the far edge at 300; a mouse at 290 is
    // refused (300 < 314), and a mouse at 250 gives start 250 and length 50. Edge::None leaves
    // both values alone and passes.
    if (edge == Edge::Low) {
        // Without checkImageBound only the far bound is tested here; keepRectInImage pulls the
        // rectangle back onto the image afterwards.
        const bool inImage = (!checkImageBound || imageStart <= mouse) && mouse <= imageStart + imageLength - kMin;
        if (!inImage || start + length < mouse + kMin)
            return false;
        length = start + length - mouse;
        start = mouse;
    } else if (edge == Edge::High) {
        const bool inImage = imageStart + kMin <= mouse && (!checkImageBound || mouse <= imageStart + imageLength);
        // High edge example: with start 100, a mouse at 120 is refused because 100 > 96.
        if (!inImage || start > mouse - kMin)
            return false;
        length = mouse - start;
    }
    return true;
}

} // namespace

PdfCuttingWidget::PdfCuttingWidget(QWidget *parent) : QWidget(parent)
{
    // Move events then arrive without a pressed button, so the cursor shape follows the handle
    // under the mouse.
    setMouseTracking(true);
}

QRectF PdfCuttingWidget::imageRect() const
{
    // Recomputed from the current size on each call; empty when there is no page or the widget is
    // too small for the margins.
    return pdfPageFitRect(size(), m_pageImage.size());
}

void PdfCuttingWidget::setImage(const QImage &image)
{
    m_pageImage = image;
    layoutImage();
    update();
}

void PdfCuttingWidget::resizeEvent(QResizeEvent *event)
{
    layoutImage();
    QWidget::resizeEvent(event);
}

// The rectangle returns to the whole page whenever the page is laid out anew;
// the cutting flag is the user's and stays.
void PdfCuttingWidget::layoutImage()
{
    const QRectF image = imageRect();
    m_cropRect = image;
    // pdfPageFitRect already keeps the page's proportions, so the scaled copy matches the fitted
    // area up to rounding.
    m_displayImage = m_pageImage.isNull() || image.isEmpty()
                         ? QImage()
                         : m_pageImage.scaled(image.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void PdfCuttingWidget::updateScale()
{
    const QRectF image = imageRect();
    // Example: a page 1200 px wide drawn 400 px wide gives scale 3. An empty area keeps the
    // previous scale.
    if (image.width() > 0)
        m_scale = float(m_pageImage.width() / image.width());
}

QRectF PdfCuttingWidget::cropRect()
{
    updateScale();
    // Example: with the page drawn at (16, 40), a rectangle at (66, 90) comes back at (50, 50).
    return m_cropRect.translated(-imageRect().topLeft());
}

QImage PdfCuttingWidget::croppedImage()
{
    const QRectF r = cropRect();
    // Copies from the drawn copy, so the result is in drawn pixels; the coordinates are truncated
    // to whole pixels.
    return m_displayImage.copy(int(r.x()), int(r.y()), int(r.width()), int(r.height()));
}

int PdfCuttingWidget::handleAt(const QPoint &position) const
{
    for (int id : kHitOrder) {
        const Handle &h = kHandles[size_t(id)];
        if (placed(m_cropRect, h.fx, h.dx, h.fy, h.dy, h.width, h.height).contains(position))
            return id;
    }
    return -1;
}

void PdfCuttingWidget::showCursorOf(int handle)
{
    setCursor(handle < 0 ? Qt::ArrowCursor : kHandles[size_t(handle)].cursor);
}

void PdfCuttingWidget::mousePressEvent(QMouseEvent *event)
{
    // Any other button clears the flag, so only a left-button press starts a drag; a press off
    // every handle stores -1.
    m_leftButtonHeld = event->button() == Qt::LeftButton;
    m_activeHandle = handleAt(event->pos());
    showCursorOf(m_activeHandle);
}

bool PdfCuttingWidget::dragHandle(int handle, const QPoint &mouse)
{
    if (handle < 0)
        return false;
    const Handle &h = kHandles[size_t(handle)];
    const QRectF image = imageRect();
    double x = m_cropRect.x(), w = m_cropRect.width(), y = m_cropRect.y(), ht = m_cropRect.height();
    // The rectangle changes only if both axes accept the move: a corner refused on one axis does
    // not move at all.
    if (!moveEdge(h.horizontal, mouse.x(), image.x(), image.width(), x, w, h.checksImageBound))
        return false;
    if (!moveEdge(h.vertical, mouse.y(), image.y(), image.height(), y, ht, h.checksImageBound))
        return false;
    m_cropRect = QRectF(x, y, w, ht);
    keepRectInImage();
    // The 80 px tip sits 10 px left of the mouse for left edges, 10 px right of it for right
    // edges, and right of the rectangle for the top and bottom handles.
    const int tipX = h.horizontal == Edge::Low    ? mouse.x() - 90
                     : h.horizontal == Edge::High ? mouse.x() + 10
                                                  : int(m_cropRect.x() + m_cropRect.width() + 10);
    m_tipPosition = QPoint(tipX, mouse.y() - 10);
    return true;
}

void PdfCuttingWidget::keepRectInImage()
{
    const QRectF image = imageRect();
    QRectF r = m_cropRect;
    // An overflow on the left or top shrinks the rectangle and moves it back, so its right or
    // bottom edge stays put; right and bottom overflow is cut off.
    if (r.left() < image.left()) {
        r.setWidth(r.width() - (image.left() - r.left()));
        r.moveLeft(image.left());
    }
    if (r.top() < image.top()) {
        r.setHeight(r.height() - (image.top() - r.top()));
        r.moveTop(image.top());
    }
    if (r.right() > image.right())
        r.setRight(image.right());
    if (r.bottom() > image.bottom())
        r.setBottom(image.bottom());
    // Widening to the 24 px minimum keeps the left and top edge and grows the rectangle rightward
    // and downward.
    r.setWidth(std::max<double>(r.width(), MinimumSide));
    r.setHeight(std::max<double>(r.height(), MinimumSide));
    m_cropRect = r;
}

void PdfCuttingWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_mousePosition = event->pos();
    showCursorOf(handleAt(m_mousePosition));
    const QRectF before = m_cropRect;
    if (m_leftButtonHeld) {
        // Cleared on each move, so the tip only shows while the current move has changed the
        // rectangle.
        m_tipPosition = QPoint();
        if (dragHandle(m_activeHandle, m_mousePosition))
            m_cutting = true;
    }
    qDebug() << "===============> rect" << before;
    qDebug() << "===============> newRect" << m_cropRect;
    update();
}

void PdfCuttingWidget::mouseReleaseEvent(QMouseEvent *)
{
    // The active handle stays stored, but no drag happens until the next press sets it again.
    m_leftButtonHeld = false;
    m_tipPosition = QPoint();
    update();
}

void PdfCuttingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(kBackground, 1, Qt::DotLine));
    painter.setBrush(kBackground);
    painter.drawRoundedRect(rect(), 8, 8);

    const QRectF image = imageRect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(image.topLeft(), m_displayImage);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Without a page there is no rectangle to draw, only the background.
    if (image.isEmpty())
        return;

    const QRectF &r = m_cropRect;
    painter.setPen(QPen(kOutline, 1, Qt::DotLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);

    painter.setPen(QPen(kOutline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(kOutline);
    for (const Bar &bar : kBars)
        painter.drawRoundedRect(placed(r, bar.fx, bar.dx, bar.fy, bar.dy, bar.width, bar.height), 2, 2,
                                Qt::RelativeSize);

    const QRect i = image.toRect();
    const QRect c = r.toRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kShade);
    // Shades the image outside the rectangle in four bands: full width above and below it, and at
    // the rectangle's height to its left and right.
    painter.drawRect(QRect(i.x(), i.y(), i.width(), c.y() - i.y()));
    painter.drawRect(QRect(i.x(), c.y() + c.height(), i.width(), i.y() + i.height() - c.y() - c.height()));
    painter.drawRect(QRect(i.x(), c.y(), c.x() - i.x(), c.height()));
    painter.drawRect(QRect(c.x() + c.width(), c.y(), i.x() + i.width() - c.x() - c.width(), c.height()));

    // The tip shows only while the left button is held and a move has changed the rectangle.
    if (!m_leftButtonHeld || m_tipPosition.isNull())
        return;
    painter.setPen(QPen(kTip, 1, Qt::DotLine));
    painter.setBrush(kTip);
    painter.drawRoundedRect(QRect(m_tipPosition, QSize(80, 42)), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The numbers are the mouse's distance from the page's top-left corner in drawn pixels, not
    // the rectangle's size.
    painter.drawText(m_tipPosition + QPoint(14, 16), QStringLiteral("W:%1").arg(m_mousePosition.x() - image.x()));
    painter.drawText(m_tipPosition + QPoint(14, 34), QStringLiteral("H:%1").arg(m_mousePosition.y() - image.y()));
}
