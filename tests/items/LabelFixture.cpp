/*
 * Sets up a design scene for item tests and drives it with synthetic mouse input. The constructor
 * builds a main widget and a scene, registers the widget as the main window, gives the scene a
 * paper at kDpi, creates the item factories, makes the scene current and shows an empty property
 * panel. The destructor clears both globals before the owned objects go away. The mouse helpers
 * build scene mouse events and send them straight to the scene. They carry the previous position
 * and the last press position from call to call, so a sequence of calls looks like one continuous
 * gesture.
 */
#include "LabelFixture.h"

#include "AppWindows.h"
#include "BaseItem.h"
#include "EllipseItem.h"
#include "EllipseItemProperty.h"
#include "GraphicsScene.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "MainWidget.h"
#include "PaperItem.h"
#include "UnitConversion.h"

#include <QApplication>
#include <cmath>

// Members are built in declaration order, main widget first, and destroyed in reverse, so the
// scene is deleted before the main widget.
LabelFixture::LabelFixture()
    : m_mainWidget(std::make_unique<MainWidget>()), m_scene(std::make_unique<GraphicsScene>())
{
    AppWindows::setMainWindow(m_mainWidget.get());
    PaperProperty paper;
    paper.dpi = kDpi;
    paper.fontdpi = kDpi;
    m_scene->createPaperItem(paper);
    m_paper = m_scene->getPaperItem();
    m_scene->createItemFactories();
    GraphicsScene::setCurrentScene(m_scene.get());
    // An empty panel, relayed by the scene and shown by the main window.
    ItemManager::getInstance()->showItemsProperty({});
}

// The global pointers are cleared here, in the body, which runs before the members are destroyed,
// so neither global points at a deleted scene or widget.
LabelFixture::~LabelFixture()
{
    GraphicsScene::setCurrentScene(nullptr);
    AppWindows::setMainWindow(nullptr);
}

ItemProWidget *LabelFixture::panel() const
{
    return ItemManager::getInstance()->getItemProWidget();
}

double LabelFixture::px(double mm)
{
    return UnitConversion::itemMMToPixel(mm, kDpi);
}

// The point is offset by the top-left of the paper's bounding rectangle, so tests can give
// positions in paper terms and hand the result to the mouse helpers.
QPointF LabelFixture::onPaper(const QPointF &point) const
{
    return m_paper->boundingRect().topLeft() + point;
}

// The rectangle goes into the record unchanged, in scene pixels, not millimetres. With no parent
// given, the item belongs to the paper.
EllipseItem *LabelFixture::addEllipse(const QRectF &rect, QGraphicsItem *parent, int pattern)
{
    auto *item = new EllipseItem(parent ? parent : m_paper);
    EllipseItemProperty property;
    property.l = rect.x();
    property.t = rect.y();
    property.w = rect.width();
    property.h = rect.height();
    property.pattern = pattern;
    item->initProperty(property);
    return item;
}

// The grip is the handle's centre moved 1.5 units toward the middle of the item's bounding
// rectangle, then mapped to the scene. For example, a handle at (0,0) and a middle at (30,40) give
// a distance of 50 and a grip at (0.9,1.2).
QPointF LabelFixture::handleGrip(const QGraphicsItem *item, int handle)
{
    const auto *labelItem = static_cast<const BaseItem *>(item->toGraphicsObject());
    const QPointF centre = labelItem->getResizeHandleRects().at(handle).center();
    const QPointF middle = labelItem->boundingRect().center();
    const QPointF towardsMiddle = middle - centre;
    const double length = std::hypot(towardsMiddle.x(), towardsMiddle.y());
    return item->mapToScene(centre + towardsMiddle * (1.5 / length));
}

void LabelFixture::send(QEvent::Type type, const QPointF &scenePos, Qt::MouseButtons buttons,
                        Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The event's last position is whatever the previous send used, and m_lastPos is only updated
    // after dispatch. Screen positions are the scene positions rounded to whole points.
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setScreenPos(scenePos.toPoint());
    event.setLastScenePos(m_lastPos);
    event.setLastScreenPos(m_lastPos.toPoint());
    event.setButtons(buttons);
    event.setButton(button);
    event.setModifiers(modifiers);
    event.setButtonDownScenePos(Qt::LeftButton, m_pressPos);
    event.setButtonDownScreenPos(Qt::LeftButton, m_pressPos.toPoint());
    QApplication::sendEvent(m_scene.get(), &event);
    m_lastPos = scenePos;
}

void LabelFixture::hover(const QPointF &scenePos)
{
    send(QEvent::GraphicsSceneMouseMove, scenePos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
}

void LabelFixture::press(const QPointF &scenePos, Qt::KeyboardModifiers modifiers)
{
    // The press position is stored before sending, so the press event already reports itself as
    // its own button-down position.
    m_pressPos = scenePos;
    send(QEvent::GraphicsSceneMousePress, scenePos, Qt::LeftButton, Qt::LeftButton, modifiers);
}

void LabelFixture::move(const QPointF &scenePos, Qt::KeyboardModifiers modifiers)
{
    // The left button is held during a move, but no button changed, which is why button is
    // NoButton.
    send(QEvent::GraphicsSceneMouseMove, scenePos, Qt::LeftButton, Qt::NoButton, modifiers);
}

void LabelFixture::release(const QPointF &scenePos, Qt::KeyboardModifiers modifiers)
{
    send(QEvent::GraphicsSceneMouseRelease, scenePos, Qt::NoButton, Qt::LeftButton, modifiers);
}

void LabelFixture::doubleClick(const QPointF &scenePos)
{
    // Press, release, double-click, release: the same order of events a view produces for a double
    // click.
    press(scenePos);
    release(scenePos);
    send(QEvent::GraphicsSceneMouseDoubleClick, scenePos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    release(scenePos);
}

void LabelFixture::drag(const QPointF &from, const QPointF &to, int steps, Qt::KeyboardModifiers modifiers)
{
    hover(from);
    press(from, modifiers);
    // Move i lands at fraction i/steps of the way, so the last move is exactly on to. With steps 4
    // from (0,0) to (8,4), the moves are (2,1), (4,2), (6,3), (8,4). With zero steps there are no
    // moves.
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps), modifiers);
    release(to, modifiers);
}
