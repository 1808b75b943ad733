/*
 * The in-place text editor. setFixedBox chooses between a clipped editor of a set size and one
 * sized by its text, and boundingRect, shape and paint all follow that choice. Key events from the
 * scene reach keyPressEvent through the slots. Enter clears the focus, and focusOutEvent then
 * emits focusOutSignal and stops text interaction.
 */
#include "BaseTextItem.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextCursor>

BaseTextItem::BaseTextItem(QGraphicsItem *parent) : QGraphicsTextItem(parent) {}

BaseTextItem::~BaseTextItem() = default;

void BaseTextItem::setFixedBox(const QSizeF &box)
{
    // Called before the box changes, because boundingRect reads m_fixedBox and the scene must
    // learn of the old rectangle first.
    prepareGeometryChange();
    m_fixedBox = box;
    const bool fixed = !box.isEmpty();
    document()->setDocumentMargin(fixed ? 0 : 4);
    // A width of -1 turns wrapping off, so an editor without a box widens with its text.
    setTextWidth(fixed ? box.width() : -1);
    setFlag(ItemClipsToShape, fixed);
}

QRectF BaseTextItem::boundingRect() const
{
    return m_fixedBox.isEmpty() ? QGraphicsTextItem::boundingRect() : QRectF(QPointF(), m_fixedBox);
}

QPainterPath BaseTextItem::shape() const
{
    QPainterPath path;
    // The whole rectangle, so clicks on empty parts still hit the editor and clipping cuts exactly
    // at the box.
    path.addRect(boundingRect());
    return path;
}

void BaseTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (m_background) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawRect(boundingRect());
    }
    QGraphicsTextItem::paint(painter, option, widget);
}

void BaseTextItem::onKeyPressEventSlot(QKeyEvent *event)
{
    keyPressEvent(event);
}

void BaseTextItem::onKeyReleaseEventSlot(QKeyEvent *event)
{
    keyReleaseEvent(event);
}

void BaseTextItem::focusInEvent(QFocusEvent *event)
{
    emit focusInSignal();
    QGraphicsTextItem::focusInEvent(event);
}

void BaseTextItem::focusOutEvent(QFocusEvent *event)
{
    QGraphicsTextItem::focusOutEvent(event);
    emit focusOutSignal();
    // Once the focus has gone the edit is over: no more typing.
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void BaseTextItem::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool alt = QGuiApplication::keyboardModifiers() & Qt::AltModifier;
    if (enter && alt) {
        QTextCursor cursor = textCursor();
        cursor.insertText(QStringLiteral("\n"));
        setTextCursor(cursor);
    } else if (enter) {
        clearFocus();
    }
    QGraphicsTextItem::keyPressEvent(event);
}
