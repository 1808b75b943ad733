/*
 * Draws the button as a fixed 100 by 29 rounded bubble with a pointer at its bottom centre while
 * it is checked, and as plain centred text otherwise. A left press checks it, and a press on a
 * checked button is swallowed.
 */
#include "AirBubblesButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

const QColor Blue(QStringLiteral("#3f95e5"));

} // namespace

AirBubblesButton::AirBubblesButton(QWidget *parent) : QToolButton(parent)
{
    setCheckable(true);
}

void AirBubblesButton::setBubbleText(const QString &text)
{
    m_text = text;
    update();
}

void AirBubblesButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Returning before the base handler means the base class never sees the press, so no click
        // follows.
        if (isChecked())
            return;
        setChecked(true);
    }
    QToolButton::mousePressEvent(event);
}

void AirBubblesButton::nextCheckState()
{
    setChecked(true);
}

void AirBubblesButton::paintEvent(QPaintEvent *)
{
    const QRect area(0, 0, 100, 29);
    QPainter painter(this);
    if (isChecked()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Blue);
        painter.drawRoundedRect(area, 10, 10);
        // A 10-pixel-wide base along the bubble's bottom, from 45 to 55, with its tip 6 pixels
        // lower at 50, the middle of the 100-pixel width.
        painter.drawPolygon(QPolygon({QPoint(45, 29), QPoint(55, 29), QPoint(50, 35)}));
        painter.setPen(Qt::white);
    } else {
        painter.setPen(Blue);
    }
    painter.drawText(area, Qt::AlignCenter, m_text);
}
