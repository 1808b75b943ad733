#pragma once

#include <QGraphicsTextItem>

class QKeyEvent;

// The in-place editor placed over a text-bearing item. Enter ends the edit,
// Alt+Enter breaks the line; the scene's key events arrive through its slots.
class BaseTextItem : public QGraphicsTextItem
{
    Q_OBJECT

public:
    explicit BaseTextItem(QGraphicsItem *parent = nullptr);
    ~BaseTextItem() override;

    void setBackground(bool on) { m_background = on; }
    bool background() const { return m_background; }
    // Lays the editor over exactly this box (its top-left at the editor's
    // origin): the text wraps at its width and is cut at its height. An empty
    // box lets the editor take the size of its text.
    void setFixedBox(const QSizeF &box);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void onKeyPressEventSlot(QKeyEvent *event);
    void onKeyReleaseEventSlot(QKeyEvent *event);

signals:
    void focusInSignal();
    void focusOutSignal();
    void editStatus(bool editing);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_background = false;
    QSizeF m_fixedBox;
};
