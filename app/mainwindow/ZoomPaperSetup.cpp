/*
 * Handles zooming, fitting to the tab area, paper set-up and rotation for the front tab's paper.
 * The zoom is stored on the PaperItem. applySceneZoom scales the view by the new-to-old ratio and
 * sets the zoom-in and zoom-out action states. Set-up and rotation go through setPaperProperty and
 * setPaperRotate, which refit the zoom, and applyPaperSettings and rotatePaper push undo commands
 * holding the old and new values.
 */
#include "ZoomPaperSetup.h"

#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "MainWidget.h"
#include "MainWindowSupport.h"
#include "NewFileBuild.h"
#include "PaperItem.h"
#include "PaperPropertyUndoCommand.h"
#include "PaperRotateUndoCommand.h"
#include "UnitConversion.h"
#include "WndManager.h"

#include <QGraphicsView>
#include <QUndoStack>

using namespace mainwindow;

namespace {

// The paper's settings as the label set-up edits them.
PaperProperty paperPropertyOf(const PaperItem *paper, bool withDpi)
{
    PaperProperty property;
    property.w = paper->w();
    property.h = paper->h();
    property.colcount = paper->colcount();
    property.colspacing = paper->property("colspacing").toInt();
    property.horoffset = paper->horoffset();
    property.veroffset = paper->veroffset();
    property.moreselect = paper->moreselect();
    property.shapeindex = paper->shapeindex();
    property.rotate = paper->rotate();
    property.zoomfactor = paper->zoomfactor();
    // With withDpi false the dpi field keeps PaperProperty's default; the old state saved for undo
    // in applyPaperSettings is built that way.
    if (withDpi)
        property.dpi = paper->property("dpi").toDouble();
    property.fontdpi = paper->property("fontdpi").toDouble();
    property.bgurl = paper->bgUrl();
    property.background = paper->background();
    property.bgcolor = paper->bgColor();
    property.backgroundImage = paper->backgroundImage();
    property.printerdpi = paper->printerDpi();
    return property;
}

} // namespace

ZoomPaperSetup::ZoomPaperSetup(MainWidget *window) : QObject(window), m_window(window) {}

double ZoomPaperSetup::getFitZoomFactor(double widthMM, double heightMM, int rotate, double dpi) const
{
    const QWidget *tabs = m_window->m_centerWidget->tabWidget();
    const int W = tabs->width();
    const int H = tabs->height();
    const double pw = UnitConversion::mmToPixel(widthMM, dpi);
    const double ph = UnitConversion::mmToPixel(heightMM, dpi);
    // While the side panel takes no room yet, its width is kept free.
    const int reserve = m_window->m_centerWidget->width() == W ? kSidePanelWidth : 0;
    const int aw = W - kTabMargin - reserve;
    const int ah = H - kTabMargin;
    // A rotated paper swaps its width and height for the fit.
    const double ex = rotate != 0 ? ph : pw;
    const double ey = rotate != 0 ? pw : ph;
    // The zoom steps up from the lowest value while the next step still fits both sides and stays
    // within the highest. For example, with a lowest zoom of 1, a step of 2 and a 400 px paper in
    // a 1000 px area, 800 fits but 1600 does not, so the result is 2.
    double zoom = kLowestFitZoom;
    while (aw > ex * zoom * kZoomStep && ah > ey * zoom * kZoomStep && zoom * kZoomStep <= kHighestZoom)
        zoom *= kZoomStep;
    return zoom;
}

void ZoomPaperSetup::applySceneZoom(double oldZoom, double newZoom)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    // When setZoomFactorCall returns true, nothing more is done here.
    if (setZoomFactorCall(scene, 0, oldZoom, newZoom))
        return;
    // The view follows the zoom by the ratio of the new to the old one.
    if (oldZoom == 0)
        return;
    if (QGraphicsView *view = scene->views().value(0))
        view->scale(newZoom / oldZoom, newZoom / oldZoom);
    // Both zoom actions start enabled. Only one can then be disabled: 20482 when another step up
    // would reach the highest zoom, or 20483 when another step down would reach the lowest.
    QMap<int, QVariant> states{{20482, true}, {20483, true}};
    if (newZoom * kZoomStep >= kHighestZoom)
        states.insert(20482, false);
    else if (newZoom / kZoomStep <= kLowestFitZoom)
        states.insert(20483, false);
    m_window->setActionStateChanged(states);
}

void ZoomPaperSetup::centreCurrentView()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (QGraphicsView *view = scene ? scene->views().value(0) : nullptr)
        view->centerOn(scene->sceneRect().center());
}

void ZoomPaperSetup::zoomIn()
{
    PaperItem *paper = m_window->currentPaper();
    if (!paper)
        return;
    const double old = paper->zoomfactor();
    const double zoom = old * kZoomStep;
    // The zoom changes only while strictly below the limit, but the view is re-centred either way.
    if (zoom < kHighestZoom) {
        paper->setZoomfactor(zoom);
        applySceneZoom(old, zoom);
        GraphicsScene::currentScene()->update();
    }
    centreCurrentView();
}

void ZoomPaperSetup::zoomOut()
{
    PaperItem *paper = m_window->currentPaper();
    if (!paper)
        return;
    const double old = paper->zoomfactor();
    const double zoom = old / kZoomStep;
    if (zoom > kLowestFitZoom) {
        paper->setZoomfactor(zoom);
        applySceneZoom(old, zoom);
        GraphicsScene::currentScene()->update();
    }
    centreCurrentView();
}

void ZoomPaperSetup::zoomToFit()
{
    PaperItem *paper = m_window->currentPaper();
    if (!paper)
        return;
    const double old = paper->zoomfactor();
    const double fit =
        getFitZoomFactor(paper->w(), paper->h(), paper->rotate(), paper->property("dpi").toDouble());
    // The values are compared exactly; an equal fit skips the rescale but still re-centres.
    if (fit != old) {
        paper->setZoomfactor(fit);
        applySceneZoom(old, fit);
        GraphicsScene::currentScene()->update();
    }
    centreCurrentView();
}

void ZoomPaperSetup::openPaperSettings()
{
    PaperItem *paper = m_window->currentPaper();
    if (!paper)
        return;
    // The set-up dialog is created, filled with the paper's settings including dpi, and opened
    // modally in modify mode.
    m_window->createNewFileBuild();
    NewFileBuild *setUp = m_window->newFileBuild();
    setUp->setMode(NewFileBuild::ModifyLabel);
    setUp->setPaperProperty(paperPropertyOf(paper, true));
    WndManager::centerOnScreen(setUp);
    setUp->setModal(true);
    setUp->open();
}

void ZoomPaperSetup::applyPaperSettings(PaperProperty paper)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paperItem = m_window->currentPaper();
    if (!paperItem)
        return;
    // The old settings are captured before the change so the undo command can restore them.
    const PaperProperty old = paperPropertyOf(paperItem, false);
    setPaperProperty(paper);
    scene->undoStack()->push(new PaperPropertyUndoCommand(paperItem, old, paper));
}

void ZoomPaperSetup::setPaperProperty(PaperProperty property)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = m_window->currentPaper();
    if (!paper)
        return;
    // The item rotations are held aside while the paper changes and put back as the last step.
    const QMap<QGraphicsItem *, int> rotations = scene->saveItemRotations();
    scene->clearItemRotations();
    IOManager::instance()->setPaperProperty(property);
    // The fit uses the new width and height with the paper's current rotation and dpi.
    const double fit =
        getFitZoomFactor(property.w, property.h, paper->rotate(), paper->property("dpi").toDouble());
    const double old = paper->zoomfactor();
    paper->setW(property.w);
    paper->setH(property.h);
    paper->setColcount(property.colcount);
    paper->setColspacing(static_cast<int>(property.colspacing));
    paper->setHoroffset(property.horoffset);
    paper->setVeroffset(property.veroffset);
    paper->setMoreselect(property.moreselect);
    paper->setShapeindex(property.shapeindex);
    paper->setZoomfactor(fit);
    paper->setBgColor(property.bgcolor);
    paper->setbackground(property.background);
    paper->setBgUrl(property.bgurl);
    paper->setBackgroundImage(property.backgroundImage);
    const QRect screen = UnitConversion::getScreenRect();
    // The scene rect spans the whole screen rect, inclusive of both edges, so its size is right -
    // left + 1.
    scene->setSceneRect(0, 0, screen.right() - screen.left() + 1, screen.bottom() - screen.top() + 1);
    centreCurrentView();
    applySceneZoom(old, fit);
    m_window->refreshFootBar();
    scene->restoreItemRotations(rotations);
}

void ZoomPaperSetup::rotatePaper()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = m_window->currentPaper();
    if (!paper)
        return;
    const int old = paper->rotate();
    // The rotation toggles: 0 becomes 90, while 90, or any positive value, becomes 0 because old +
    // 90 exceeds 90.
    const int turned = old + 90 > 90 ? 0 : old + 90;
    setPaperRotate(paper, turned);
    scene->undoStack()->push(new PaperRotateUndoCommand(paper, old, turned));
}

void ZoomPaperSetup::setPaperRotate(PaperItem *paper, int degrees)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene || !paper)
        return;
    paper->setRotate(degrees);
    if (QGraphicsView *view = scene->views().value(0)) {
        QTransform transform = view->transform();
        // Turning back to 0 rotates the view by -90 and turning to 90 rotates it by +90; any other
        // angle leaves the transform as it is.
        if (degrees == 0)
            transform.rotate(-90);
        else if (degrees == 90)
            transform.rotate(90);
        view->setTransform(transform);
    }
    const double old = paper->zoomfactor();
    const double fit =
        getFitZoomFactor(paper->w(), paper->h(), paper->rotate(), paper->property("dpi").toDouble());
    paper->setZoomfactor(fit);
    applySceneZoom(old, fit);
    m_window->refreshFootBar();
}

void ZoomPaperSetup::scrollValueChanged()
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        scene->update();
}

void ZoomPaperSetup::scrollRangeChanged()
{
    // The flag is raised only for the duration of the centring.
    m_window->viewCentering = true;
    centreCurrentView();
    m_window->viewCentering = false;
}
