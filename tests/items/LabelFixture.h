#pragma once

#include "PaperProperty.h"

#include <QGraphicsSceneMouseEvent>
#include <QPointF>
#include <QRectF>
#include <memory>

class EllipseItem;
class GraphicsScene;
class ItemProWidget;
class MainWidget;
class PaperItem;
class QGraphicsItem;

// A design scene made current, with a 40 × 30 mm paper at 96 dpi, the panel
// relayed to it and the main window present; mouse helpers send scene events
// as a view would.
class LabelFixture
{
public:
    static constexpr double kDpi = 96.0;

    LabelFixture();
    ~LabelFixture();

    GraphicsScene *scene() const { return m_scene.get(); }
    PaperItem *paper() const { return m_paper; }
    // The registry's current panel: replaced whenever the selection is shown anew.
    ItemProWidget *panel() const;
    MainWidget *mainWidget() const { return m_mainWidget.get(); }

    static double px(double mm);
    // Scene position of a point given relative to the paper's top-left corner.
    QPointF onPaper(const QPointF &point) const;
    // An ellipse on the paper (or in a parent) at a paper-relative rectangle.
    EllipseItem *addEllipse(const QRectF &rect, QGraphicsItem *parent = nullptr, int pattern = 1);

    void hover(const QPointF &scenePos);
    void press(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void move(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void release(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doubleClick(const QPointF &scenePos);
    // A point just inside the item's handle, where the pointer catches both.
    static QPointF handleGrip(const QGraphicsItem *item, int handle);
    // Hover, press, the moves in between and release: one drag.
    void drag(const QPointF &from, const QPointF &to, int steps = 4,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

private:
    void send(QEvent::Type type, const QPointF &scenePos, Qt::MouseButtons buttons, Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers);

    std::unique_ptr<MainWidget> m_mainWidget;
    std::unique_ptr<GraphicsScene> m_scene;
    PaperItem *m_paper = nullptr;
    QPointF m_pressPos;
    QPointF m_lastPos;
};
