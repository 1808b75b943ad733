/*
 * Builds a label tab through the main widget and shows its view as a top-level window, then offers
 * helpers that map paper coordinates to viewport pixels and send left-button input there. The main
 * widget is registered as the main window before the tab is made. The destructor undoes this in
 * reverse order: it clears the current scene, destroys the main widget, then clears the
 * registration. The scene and paper are reached through the view, and the panel through the
 * ItemManager singleton, on each call.
 */
#include "SceneViewFixture.h"

#include "AppWindows.h"
#include "GraphicsScene.h"
#include "GraphicsView.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "MainWidget.h"
#include "PaperItem.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

SceneViewFixture::SceneViewFixture(PaperProperty paper)
    : m_mainWidget(std::make_unique<MainWidget>())
{
    AppWindows::setMainWindow(m_mainWidget.get());
    m_mainWidget->resize(1000, 800);
    m_view = m_mainWidget->createLabelTab(paper);
    // The flag makes the view its own window, so it can be shown and exposed without showing the
    // main widget.
    m_view->setWindowFlag(Qt::Window);
    m_view->resize(900, 700);
    m_view->show();
    // A failed exposure is only recorded, and the fixture is built anyway.
    exposed = QTest::qWaitForWindowExposed(m_view);
    // Centring on the paper keeps the paper points the tests use inside the visible viewport.
    m_view->centerOn(scene()->getPaperItem());
    ItemManager::getInstance()->showItemsProperty({});
}

SceneViewFixture::~SceneViewFixture()
{
    GraphicsScene::setCurrentScene(nullptr);
    m_mainWidget.reset();
    AppWindows::setMainWindow(nullptr);
}

ItemProWidget *SceneViewFixture::panel() const
{
    return ItemManager::getInstance()->getItemProWidget();
}

PaperProperty SceneViewFixture::defaultPaper()
{
    PaperProperty paper;
    paper.dpi = kDpi;
    paper.fontdpi = kDpi;
    return paper;
}

GraphicsScene *SceneViewFixture::scene() const
{
    return static_cast<GraphicsScene *>(m_view->scene());
}

PaperItem *SceneViewFixture::paper() const
{
    return scene()->getPaperItem();
}

QWidget *SceneViewFixture::viewport() const
{
    return m_view->viewport();
}

QPoint SceneViewFixture::viewportPoint(const QPointF &scenePos) const
{
    return m_view->mapFromScene(scenePos);
}

QPoint SceneViewFixture::onPaper(const QPointF &point) const
{
    // For example, (10, 10) becomes the paper rectangle's top-left plus (10, 10) in scene
    // coordinates, then that point's viewport pixel.
    return viewportPoint(paper()->boundingRect().topLeft() + point);
}

void SceneViewFixture::click(const QPoint &at, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(viewport(), Qt::LeftButton, modifiers, at);
}

void SceneViewFixture::doubleClick(const QPoint &at)
{
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void SceneViewFixture::press(const QPoint &at)
{
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void SceneViewFixture::moveHeld(const QPoint &to)
{
    // QTest's move carries no button; a drag needs the button held.
    QMouseEvent event(QEvent::MouseMove, to, viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport(), &event);
}

void SceneViewFixture::release(const QPoint &at)
{
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// With 5 steps from (0, 0) to (100, 50), the moves go to (20, 10), (40, 20), (60, 30), (80, 40)
// and (100, 50), then the release comes at (100, 50).
void SceneViewFixture::drag(const QPoint &from, const QPoint &to, int steps)
{
    press(from);
    for (int i = 1; i <= steps; ++i)
        moveHeld(from + (to - from) * i / steps);
    release(to);
}
