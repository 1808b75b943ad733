/*
 * Sets the view up before the scene exists, then sizes the scene to the screen rect and centres
 * the view on it, so the paper made from the record lies in a known area before viewzoomFit fits
 * it.
 */
#include "PreviewScene.h"

#include "ExportFileScene.h"
#include "PaperItem.h"
#include "UnitConversion.h"

#include <QGraphicsView>

ExportFileScene *createPreviewScene(QGraphicsView *view, const PaperProperty &paper)
{
    if (!view)
        return nullptr;
    // A preview only shows: no dragging, no scrolling, the paper kept centred.
    view->setDragMode(QGraphicsView::NoDrag);
    view->setResizeAnchor(QGraphicsView::AnchorViewCenter);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setMouseTracking(true);

    // The view is the scene's parent, so deleting the view also deletes the scene.
    auto *scene = new ExportFileScene(view);
    scene->setBackgroundBrush(QColor(QStringLiteral("#D9D9D9")));
    view->setScene(scene);
    const QRect screen = UnitConversion::getScreenRect();
    scene->setSceneRect(0, 0, screen.width(), screen.height());
    view->centerOn(scene->sceneRect().center());

    scene->createPaperItem(paper);
    scene->getPaperItem()->setProperty("isPreview", 1);
    scene->viewzoomFit();
    return scene;
}
