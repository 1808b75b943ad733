/*
 * Draws and picks the nine rotation-centre handles. handleRects places them from the present size,
 * paintEvent draws the kEdges lines between handle centres and then a ring for each handle, and a
 * click picks the handle under the pointer and emits valueChanged, which the constructor routes
 * back into setValue.
 */
#include "RotationCenter.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kRingColor(QStringLiteral("#c9c9c9"));
const QColor kChosenColor(QStringLiteral("#7d7d7d"));
constexpr int kDotInset = 5;

// Pairs of handle indexes joined by an edge line.
const int kEdges[][2] = {{5, 1}, {1, 6}, {5, 3}, {3, 7}, {6, 4}, {4, 8}, {7, 2}, {2, 8}};

} // namespace

RotationCenter::RotationCenter(QWidget *parent) : QWidget(parent)
{
    connect(this, &RotationCenter::valueChanged, this, &RotationCenter::setValue);
}

QList<QRect> RotationCenter::handleRects() const
{
    const int w = width();
    const int h = height();
    const int s = kHandleSize;
    // Example with a 100 by 60 widget: handle 0 starts at (40, 20), handle 4 at (80, 20) and
    // handle 8 at (80, 40).
    const QPoint corners[] = {
        {w / 2 - s / 2, h / 2 - s / 2}, {w / 2 - s / 2, 0}, {w / 2 - s / 2, h - s}, {0, h / 2 - s / 2},
        {w - s, h / 2 - s / 2},         {0, 0},             {w - s, 0},             {0, h - s},
        {w - s, h - s},
    };
    QList<QRect> rects;
    for (const QPoint &corner : corners)
        rects.append(QRect(corner, QSize(s, s)));
    return rects;
}

void RotationCenter::setValue(int index)
{
    if (index >= 0 && index <= 8)
        m_index = index;
    update();
}

void RotationCenter::paintEvent(QPaintEvent *)
{
    m_handles = handleRects();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kRingColor, 2, Qt::SolidLine));
    for (const auto &edge : kEdges)
        painter.drawLine(m_handles.at(edge[0]).center(), m_handles.at(edge[1]).center());
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_handles.size(); ++i) {
        const QRect rect = m_handles.at(i);
        const bool chosen = i == m_index;
        painter.setBrush(chosen ? kChosenColor : kRingColor);
        painter.drawEllipse(rect);
        painter.setBrush(Qt::white);
        // A filled disc covered by a white one inset 3 pixels leaves the ring; with 20-pixel
        // handles the chosen handle gets a 10-pixel dot.
        painter.drawEllipse(rect.adjusted(kRingInset, kRingInset, -kRingInset, -kRingInset));
        if (chosen) {
            painter.setBrush(kChosenColor);
            painter.drawEllipse(rect.adjusted(kDotInset, kDotInset, -kDotInset, -kDotInset));
        }
    }
}

void RotationCenter::mousePressEvent(QMouseEvent *event)
{
    const QList<QRect> handles = handleRects();
    // The loop does not stop at a hit, so where handles overlap on a small widget the highest
    // index wins.
    for (int i = 0; i < handles.size(); ++i) {
        if (handles.at(i).contains(event->pos()))
            m_index = i;
    }
    emit valueChanged(m_index);
    update();
}
