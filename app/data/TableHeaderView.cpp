/*
 * Draws a check box in section 0 of a header and turns clicks on it into a two-state toggle. For
 * state 1 it also lays a partly-checked picture over the box. paintSection records where the box
 * was drawn in m_checkRect. mousePressEvent and mouseMoveEvent hit-test against that rectangle, so
 * the box reacts only after it has been painted once. Setters and clicks repaint only section 0.
 */
#include "TableHeaderView.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>

namespace {
const char partlyCheckedPicture[] = ":/pcicon/checkbox/partially-checked.png";
}

TableHeaderView::TableHeaderView(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
}

void TableHeaderView::setCheckState(int state)
{
    m_checkState = state;
    repaintFirstSection();
}

void TableHeaderView::setCheckBoxEnabled(bool enabled)
{
    m_checkBoxEnabled = enabled;
    repaintFirstSection();
}

QRect TableHeaderView::centredCheckRect(const QRect &section)
{
    // For a section from left 0 to right 99 and from top 0 to bottom 24, this gives left 40 and
    // top 2, so the box covers x 40 to 59.
    const int left = section.left() + (section.right() - section.left() - 19) / 2;
    const int top = section.top() + (section.bottom() - section.top() - 19) / 2;
    return QRect(left, top, 20, 20);
}

void TableHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0)
        return;

    // Kept from a const method, hence the mutable member; clicks and mouse moves are tested
    // against this rectangle.
    m_checkRect = centredCheckRect(rect);
    QStyleOptionButton option;
    option.rect = rect;
    option.iconSize = QSize(20, 20);
    // State 1 is drawn as off here, and the picture below is laid over the box.
    option.state = m_checkState == 2 ? QStyle::State_On : QStyle::State_Off;
    if (m_checkBoxEnabled)
        option.state |= QStyle::State_Enabled | QStyle::State_Selected;
    // A QCheckBox as the widget makes the style sheet's check-box pictures apply.
    QCheckBox styleTarget;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, &styleTarget);

    if (m_checkState == 1) {
        const QPixmap picture(QString::fromLatin1(partlyCheckedPicture));
        const int x = rect.left() + (rect.width() - picture.width()) / 2;
        const int y = rect.top() + (rect.height() - picture.height()) / 2;
        painter->drawPixmap(x, y, picture);
    }
}

void TableHeaderView::mousePressEvent(QMouseEvent *event)
{
    const bool inBox = isEnabled() && logicalIndexAt(event->pos()) == 0 && m_checkRect.contains(event->pos());
    if (!inBox) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    // A click inside the box while it is disabled is swallowed here rather than passed on as a
    // section click.
    if (!m_checkBoxEnabled)
        return;
    // A click turns 0 or 1 into 2 and turns 2 into 0, so a partly checked box becomes checked.
    m_checkState = m_checkState == 2 ? 0 : 2;
    repaintFirstSection();
    emit headCheckBoxToggled(m_checkState == 2);
}

void TableHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    m_lastMousePos = event->pos();
    // Only section 0 is repainted, and only while the pointer is inside the box; the base class
    // still gets every move.
    if (m_checkRect.contains(m_lastMousePos))
        repaintFirstSection();
    QHeaderView::mouseMoveEvent(event);
}

void TableHeaderView::repaintFirstSection()
{
    updateSection(0);
}
