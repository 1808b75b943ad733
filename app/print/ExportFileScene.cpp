/*
 * Implements the one-label scene. The paper is made, replaced and deleted through clearPaper.
 * Every zoom slot goes through setZoomFactor, which rescales only the first attached view but
 * records the factor even when no view is attached.
 */
#include "ExportFileScene.h"

#include "PaperItem.h"
#include "PaperProperty.h"

#include <QGraphicsView>
#include <algorithm>

namespace {

// The two steps are reciprocal (1.25 × 0.8 = 1), so a zoom in followed by a zoom out returns to
// the starting factor.
const double kZoomStepIn = 1.25;
const double kZoomStepOut = 0.8;
const double kLargestZoom = 5.0;
const double kSmallestZoom = 0.1;

} // namespace

ExportFileScene::ExportFileScene(QObject *parent) : QGraphicsScene(parent) {}

ExportFileScene::~ExportFileScene()
{
    clearPaper();
}

void ExportFileScene::createPaperItem(const PaperProperty &property)
{
    clearPaper();
    m_paperItem = new PaperItem;
    addItem(m_paperItem);
    m_paperItem->setPaperProperty(property);
}

void ExportFileScene::clearPaper()
{
    if (!m_paperItem)
        return;
    // Child items go first, then the paper leaves the scene and is deleted. Resetting the pointer
    // makes a second call, such as the destructor's, do nothing.
    qDeleteAll(m_paperItem->childItems());
    removeItem(m_paperItem);
    delete m_paperItem;
    m_paperItem = nullptr;
}

void ExportFileScene::setZoomFactor(double factor)
{
    if (!views().isEmpty()) {
        QGraphicsView *view = views().first();
        view->setTransform(QTransform::fromScale(factor, factor));
        view->centerOn(sceneRect().center());
    }
    m_zoomFactor = factor;
}

void ExportFileScene::viewzoomIn()
{
    if (m_zoomFactor < kLargestZoom)
        setZoomFactor(m_zoomFactor * kZoomStepIn);
}

void ExportFileScene::viewzoomOut()
{
    if (m_zoomFactor > kSmallestZoom)
        setZoomFactor(m_zoomFactor * kZoomStepOut);
}

void ExportFileScene::viewzoomFit()
{
    if (views().isEmpty() || !m_paperItem)
        return;
    const QSizeF paper = m_paperItem->boundingRect().size();
    // A paper without size has no scale that fits it.
    if (paper.width() <= 0 || paper.height() <= 0)
        return;
    const QWidget *viewport = views().first()->viewport();
    // Example: a 845 × 645 viewport and a 400 × 300 paper give min(800/400, 600/300) = 2.
    const double factor = std::min((viewport->width() - FitMargin) / paper.width(),
                                   (viewport->height() - FitMargin) / paper.height());
    // A viewport no larger than the margin (a view not laid out yet) would
    // turn the paper upside down.
    if (factor > 0)
        setZoomFactor(factor);
}
