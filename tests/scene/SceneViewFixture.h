#pragma once

#include "PaperProperty.h"

#include <QPoint>
#include <QPointF>
#include <memory>

class GraphicsScene;
class GraphicsView;
class ItemProWidget;
class MainWidget;
class PaperItem;
class QGraphicsItem;
class QWidget;

// A document tab as the main window builds one: its view shown offscreen,
// its scene current with a 40 × 30 mm paper at 96 dpi, the property panel
// registered. The mouse helpers act on the view's viewport as a user would.
class SceneViewFixture
{
public:
    static constexpr double kDpi = 96.0;

    explicit SceneViewFixture(PaperProperty paper = defaultPaper());
    ~SceneViewFixture();

    static PaperProperty defaultPaper();
    // Whether the view came up on the screen.
    bool exposed = false;

    MainWidget *mainWidget() const { return m_mainWidget.get(); }
    GraphicsView *view() const { return m_view; }
    GraphicsScene *scene() const;
    PaperItem *paper() const;
    // The registry's current panel: replaced whenever the selection is shown anew.
    ItemProWidget *panel() const;
    QWidget *viewport() const;

    // The viewport point of a point given relative to the paper's top-left.
    QPoint onPaper(const QPointF &point) const;
    QPoint viewportPoint(const QPointF &scenePos) const;
    void click(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doubleClick(const QPoint &at);
    // Press, moves with the button held, release.
    void drag(const QPoint &from, const QPoint &to, int steps = 5);
    void press(const QPoint &at);
    void moveHeld(const QPoint &to);
    void release(const QPoint &at);

private:
    std::unique_ptr<MainWidget> m_mainWidget;
    GraphicsView *m_view = nullptr;
};
