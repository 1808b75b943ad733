/*
 * Draws the design scene with a ruler along its top and left edges and keeps the scene rectangle
 * the size of the screen. It ignores drag entries and drops itself and turns Ctrl+wheel into zoom
 * steps. A zoom step runs the main window's zoom-in or zoom-out slot when that exists; otherwise
 * it scales the paper's zoom factor here and lets the scene rescale the view.
 */
#include "GraphicsView.h"

#include "AppWindows.h"
#include "GraphicsScene.h"
#include "HorRulerWidget.h"
#include "PaperItem.h"
#include "UnitConversion.h"
#include "VerRulerWidget.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWheelEvent>

namespace {

// Each step multiplies or divides the zoom by 1.25. A step that would reach 20 or fall to 0.4 is
// not taken: from 0.5, zooming out gives 0.4, so the zoom stays at 0.5.
constexpr double kZoomStep = 1.25;
constexpr double kLargestZoom = 20.0;
constexpr double kSmallestZoom = 0.4;

} // namespace

GraphicsView::GraphicsView(QWidget *parent)
    : QGraphicsView(parent), m_horRuler(new HorRulerWidget(this)), m_verRuler(new VerRulerWidget(this))
{
    setDragMode(QGraphicsView::RubberBandDrag);
    setRenderHint(QPainter::Antialiasing);
    // Without a frame the rulers' pixels are the viewport's, which is what
    // they map to the scene.
    setFrameShape(QFrame::NoFrame);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, &GraphicsView::onDesktopResized);
}

GraphicsView::~GraphicsView()
{
    qDebug() << "~GraphicsView()";
}

void GraphicsView::onDesktopResized()
{
    if (!scene())
        return;
    // The scene rectangle follows the screen's size, and the view re-centres on it after each
    // screen geometry change.
    const QRect screen = UnitConversion::getScreenRect();
    scene()->setSceneRect(0, 0, screen.width(), screen.height());
    centerOn(sceneRect().center());
}

void GraphicsView::dragEnterEvent(QDragEnterEvent *event)
{
    event->ignore();
}

void GraphicsView::dropEvent(QDropEvent *event)
{
    event->ignore();
}

void GraphicsView::resizeEvent(QResizeEvent *event)
{
    // The rulers lie over the viewport's top and left strips and are raised above it on every
    // resize.
    m_horRuler->setGeometry(0, 0, width(), kRulerThickness);
    m_verRuler->setGeometry(0, 0, kRulerThickness, height());
    m_horRuler->raise();
    m_verRuler->raise();
    // Only a real change of the rectangle emits resizeSignal, so repeated resize events of the
    // same size emit nothing.
    if (rect() != m_lastRect) {
        m_lastRect = rect();
        emit resizeSignal();
    }
    QGraphicsView::resizeEvent(event);
}

void GraphicsView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // The rulers read the view's position: they follow every scroll.
    m_horRuler->update();
    m_verRuler->update();
}

void GraphicsView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // An upward turn zooms in; any other turn zooms out.
    zoomStep(event->angleDelta().y() > 0);
    event->accept();
}

void GraphicsView::zoomStep(bool zoomIn)
{
    QWidget *window = AppWindows::mainWindow();
    const char *action = zoomIn ? "action_zoomin_triggered" : "action_zoomout_triggered";
    // The slot is looked up by its normalized signature "name()", so a window lacking it falls
    // through to the local step.
    if (window && window->metaObject()->indexOfMethod(
                      QMetaObject::normalizedSignature(QByteArray(action).append("()").constData())) >= 0) {
        QMetaObject::invokeMethod(window, action, Qt::DirectConnection);
        return;
    }
    // Without the main window's zoom the same step is taken here.
    auto *designScene = qobject_cast<GraphicsScene *>(scene());
    PaperItem *paper = designScene ? designScene->getPaperItem() : nullptr;
    if (!paper)
        return;
    const double oldZoom = paper->zoomfactor();
    const double newZoom = zoomIn ? oldZoom * kZoomStep : oldZoom / kZoomStep;
    // From 16.0, zooming in gives 20.0, which meets the limit, so the zoom stays at 16.0.
    if (zoomIn ? newZoom >= kLargestZoom : newZoom <= kSmallestZoom)
        return;
    paper->setZoomfactor(newZoom);
    designScene->setZoomFactor(oldZoom, newZoom);
}
