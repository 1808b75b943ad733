/*
 * Keeps the designer's label tabs in step with two parallel lists: titles indexed by tab position,
 * where position 0 is the startup page, and file paths indexed by position minus one, so only
 * label tabs have a path. Creating a tab builds a view and scene, adds the page with tab-switch
 * forwarding held back, and then wires the scene's signals to the main window. Switching tabs,
 * closing and saving keep the current scene, the database's current id and file name, the window's
 * action states and the foot bar in step. Every close removes the list entries at the same
 * position as the tab, so the lists stay aligned.
 */
#include "LabelTabs.h"

#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "DatabaseManager.h"
#include "FootWidget.h"
#include "GraphicsScene.h"
#include "GraphicsView.h"
#include "Helper.h"
#include "IOManager.h"
#include "LeftMenuWidget.h"
#include "Log.h"
#include "MainWidget.h"
#include "MainWindowSupport.h"
#include "PaperItem.h"
#include "PaperText.h"
#include "PathHelpers.h"
#include "PrintRender.h"
#include "PrinterManager.h"
#include "TabButtonWidget.h"
#include "UnitConversion.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QUndoStack>

using namespace mainwindow;

// The title list starts with the startup page's title, so m_titles index equals tab index from the
// start.
LabelTabs::LabelTabs(MainWidget *window) : QObject(window), m_window(window)
{
    m_titles.append(QCoreApplication::translate("MainWidget", "Startup Page"));
}

// While createLabelTab is adding a page, the switch is not forwarded, because the window's handler
// would otherwise run before the tab button, name and connections exist.
void LabelTabs::tabSwitched(int index)
{
    if (!m_addingTab)
        m_window->tabWidget_currentChanged(index);
}

// Position 0 is the startup page and never a label view; a non-view page also yields null through
// qobject_cast.
GraphicsView *LabelTabs::viewAt(int index) const
{
    if (index < 1)
        return nullptr;
    return qobject_cast<GraphicsView *>(m_window->centerWidget()->tabWidget()->widget(index));
}

GraphicsScene *LabelTabs::sceneAt(int index) const
{
    GraphicsView *view = viewAt(index);
    return view ? qobject_cast<GraphicsScene *>(view->scene()) : nullptr;
}

// Pages without a scene are skipped, so the result can be shorter than the number of label tabs.
QList<GraphicsScene *> LabelTabs::labelScenes() const
{
    QList<GraphicsScene *> scenes;
    for (int i = 1; i < m_window->centerWidget()->tabWidget()->count(); ++i)
        if (GraphicsScene *scene = sceneAt(i))
            scenes.append(scene);
    return scenes;
}

// A null scene returns -1 without searching.
int LabelTabs::indexOf(const GraphicsScene *scene) const
{
    for (int i = 1; scene && i < m_window->centerWidget()->tabWidget()->count(); ++i)
        if (sceneAt(i) == scene)
            return i;
    return -1;
}

PaperItem *LabelTabs::currentPaper() const
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    return scene ? scene->getPaperItem() : nullptr;
}

int LabelTabs::currentIndex() const
{
    return m_window->centerWidget()->tabWidget()->currentIndex();
}

QString LabelTabs::currentTitle() const
{
    // value() gives an empty title for a position outside the list.
    return m_titles.value(currentIndex());
}

QString LabelTabs::currentPath() const
{
    // Paths are shifted by one, so on the startup page this looks up -1 and yields an empty path.
    return m_paths.value(currentIndex() - 1);
}

// The tab buttons cover only label tabs, so tab 3 reads buttons.at(2); position 0 or one past the
// last button counts as unmodified.
bool LabelTabs::isModified(int index) const
{
    const QList<TabButtonWidget *> buttons = m_window->centerWidget()->tabWidget()->tabButtons();
    return index >= 1 && index <= buttons.size() && buttons.at(index - 1)->isModified();
}

// Returns the first numbered title not yet in use. For example, if the prefix with 1 and with 3
// are taken, it returns the prefix with 2. The field width of 0 adds no padding before the number.
QString LabelTabs::newLabelTitle() const
{
    for (int t = 1;; ++t) {
        const QString title = QCoreApplication::translate("MainWidget", "New Label") +
                              QString("%1").arg(t, 0, 10, QLatin1Char(' '));
        if (!m_titles.contains(title))
            return title;
    }
}

// A new label has no file yet, so an empty path is appended to keep m_paths aligned with the tabs.
GraphicsView *LabelTabs::createNewLabelTab(const PaperProperty &property)
{
    GraphicsScene *scene = createLabelTab(false, property, 0, QString(), QString(), QString());
    m_paths.append(QString());
    return static_cast<GraphicsView *>(scene->views().value(0));
}

GraphicsView *LabelTabs::createView()
{
    auto *view = new GraphicsView(m_window->centerWidget()->tabWidget());
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setMouseTracking(true);
    view->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    view->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    return view;
}

// An opened document keeps its stored rotation and zoom, and an empty name falls back to
// m_currentDocumentName. A new one gets a numbered title and a zoom fitted to the window, which is
// written into the paper property before the paper item is built from it.
GraphicsScene *LabelTabs::createLabelTab(bool opened, PaperProperty paper, int kind, const QString &name,
                                            const QString &cloudId, const QString &fatherId)
{
    LOG_TRACE("kind = %d, name = %s", kind, qUtf8Printable(name));
    CenterWidget *center = m_window->centerWidget();
    center->setSidePanelVisible(true);
    GraphicsView *view = createView();
    auto *scene = new GraphicsScene(view);
    GraphicsScene::setCurrentScene(scene);
    connect(PrinterManager::getInstance(), &PrinterManager::selectPrinterChangedSignal, scene,
            &GraphicsScene::selectPrinterChangedSlot);
    scene->setBackgroundBrush(QColor(QStringLiteral("#EBEBF0")));
    view->setScene(scene);
    const QRect screen = UnitConversion::getScreenRect();
    // QRect::right() is left + width - 1, so +1 gives the full size; a screen from x 0 to 1919
    // gives a scene 1920 wide.
    scene->setSceneRect(0, 0, screen.right() - screen.left() + 1, screen.bottom() - screen.top() + 1);
    view->centerOn(scene->sceneRect().center());
    Helper::getInstance()->setScrollBarStyle(view);

    QString title;
    double zoom = 1.0;
    if (opened) {
        title = name.isEmpty() ? m_currentDocumentName : name;
        view->rotate(paper.rotate);
        zoom = paper.zoomfactor;
    } else {
        title = newLabelTitle();
        zoom = m_window->getFitZoomFactor(paper.w, paper.h, paper.rotate, paper.dpi);
        paper.zoomfactor = zoom;
    }
    m_titles.append(title);
    scene->createPaperItem(paper);
    m_window->applySceneZoom(1.0, zoom);
    scene->createItemFactories();

    CenterTabWidget *tabs = center->tabWidget();
    // The guard covers both the add and the switch to the new page, so tabSwitched does not
    // forward either one.
    m_addingTab = true;
    tabs->addTab(view, QString());
    tabs->setCurrentWidget(view);
    m_window->deselectAllItems();
    m_addingTab = false;

    center->addTabButton();
    center->setCurrentTabName(title);
    center->setCurrentTabModified(false);
    center->setCurrentTabIconType(kind);
    PaperItem *paperItem = scene->getPaperItem();
    if (paperItem) {
        paperItem->setProperty("cloudId", cloudId);
        paperItem->setProperty("fatherId", fatherId);
        // The database is pointed at the new label's data key and file before the page-changed
        // handlers run.
        DatabaseManager::instance()->setCurrentId(scene->getDataFileKey());
        DatabaseManager::instance()->setCurrentFileName(paperItem->databaseFile());
    }
    connectLabelTab(scene, view);

    m_window->updateDocumentActionState(false);
    refreshFootBar();
    m_window->onLabelPageChanged();
    // Kind 2 sets action 53 from the paper's cloud id; kind 3 switches action 4 on.
    if (kind == 2)
        updateCloudEntryState(paperItem);
    else if (kind == 3)
        m_window->setActionStateChanged({{4, true}});
    return scene;
}

void LabelTabs::connectLabelTab(GraphicsScene *scene, GraphicsView *view)
{
    MainWidget *window = m_window;
    connect(scene, &GraphicsScene::mouseMovePosSignal, window, &MainWidget::mouseMovePosSlot);
    connect(scene->undoStack(), &QUndoStack::canUndoChanged, window, &MainWidget::canUndoSlot);
    connect(scene->undoStack(), &QUndoStack::canRedoChanged, window, &MainWidget::canRedoSlot);
    // A view resize is passed on for its own scene, with 0 as the second argument.
    connect(view, &GraphicsView::resizeSignal, scene, [scene] { resizeSlotCall(scene, 0); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, window,
            &MainWidget::horizontalScrollBarValueChangedSlot);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, window,
            &MainWidget::verticalScrollBarValueChangedSlot);
    connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, window,
            &MainWidget::horizontalScrollBarRangeChangedSlot);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, window,
            &MainWidget::verticalScrollBarRangeChangedSlot);
    connect(scene, &GraphicsScene::itemCreated, window->leftMenuWidget(),
            &LeftMenuWidget::setListViewToolBtn);
    connect(scene, &GraphicsScene::checkAuthoritySignal, window, &MainWidget::checkAuthoritySlot);
    connect(scene, &GraphicsScene::customValueChanged, window, &MainWidget::customValueChangedSlot);
}

// Action 53 is enabled only when the paper carries a non-empty cloud id and the current tab's icon
// type is 2.
void LabelTabs::updateCloudEntryState(PaperItem *paper)
{
    m_window->setActionStateChanged({{53, !paperText(paper, "cloudId").isEmpty() &&
                                              m_window->centerWidget()->currentTabIconType() == 2}});
}

void LabelTabs::currentChanged(int index)
{
    m_window->deselectAllItems();
    CenterWidget *center = m_window->centerWidget();
    CenterTabWidget *tabs = center->tabWidget();
    // With no current page, for example after every page has been removed, nothing is updated.
    if (!tabs->currentWidget())
        return;
    // The startup page hides the side panel and puts the window into its no-document state.
    if (index == 0) {
        center->setSidePanelVisible(false);
        m_window->setNoDocumentActionState();
        refreshFootBar();
        return;
    }
    center->setSidePanelVisible(true);
    const bool modified = center->isCurrentTabModified();
    m_window->updateDocumentActionState(modified);
    m_window->setActionStateChanged({{4, modified}});
    // The current scene, the database's current id and file, and the foot bar follow the newly
    // shown label. A page without a scene or paper stops partway through, after the action states
    // are already set.
    GraphicsScene *scene = sceneAt(tabs->currentIndex());
    if (!scene)
        return;
    GraphicsScene::setCurrentScene(scene);
    m_window->centreCurrentView();
    scene->selectionChangedSlot();
    PaperItem *paper = scene->getPaperItem();
    if (!paper)
        return;
    refreshFootBar();
    DatabaseManager::instance()->setCurrentId(scene->getDataFileKey());
    DatabaseManager::instance()->setCurrentFileName(paper->databaseFile());
    m_window->onLabelPageChanged();
    updateCloudEntryState(paper);
}

void LabelTabs::showByPath(const QString &path)
{
    // The path is made canonical before the lookup, so two spellings of one file find the same
    // tab. Adding 1 turns the path position into a tab position, and an unknown path changes
    // nothing.
    const int position = m_paths.indexOf(canonicalPath(path));
    if (position >= 0)
        m_window->centerWidget()->tabWidget()->setCurrentIndex(position + 1);
}

// Answers false only when the user cancels or saving fails; a position outside the label tabs
// counts as closed. The tab is made current first, so the prompt and the save act on it.
bool LabelTabs::closeAsking(int index)
{
    CenterTabWidget *tabs = m_window->centerWidget()->tabWidget();
    if (index < 1 || index >= tabs->count())
        return true;
    tabs->setCurrentIndex(index);
    if (!isModified(index)) {
        closeTab(index);
        return true;
    }
    const QString name = tabs->tabName(index);
    const int answer =
        showMessage(QCoreApplication::translate("MainWidget", "Do you want to save the ") + "\"" + name +
                        "\"" + QCoreApplication::translate("MainWidget", " document?"),
                    kPromptYesNoCancel);
    // Answer 1 saves and then closes, answer 2 discards and closes, and any other answer keeps the
    // tab.
    if (answer == 1) {
        if (!m_window->action_save_triggered())
            return false;
        closeTab(index);
        return true;
    }
    if (answer == 2) {
        closeTab(index);
        return true;
    }
    return false;
}

void LabelTabs::closeCurrent()
{
    // The startup page is never closed, and nothing closes while the window has no file menu
    // button.
    const int index = currentIndex();
    if (index == 0 || !m_window->fileMenuButton())
        return;
    closeAsking(index);
}

void LabelTabs::closeTab(int index)
{
    GraphicsScene *scene = sceneAt(index);
    if (!GraphicsScene::currentScene() || !scene)
        return;
    // The print parameters are keyed by the scene's address, so they are dropped while that
    // address still belongs to this scene.
    PrintRender::getInstance()->removePrintMemoryParam(quintptr(scene));
    DatabaseManager::instance()->removeParser(scene->getDataFileKey());
    PaperItem *paper = scene->getPaperItem();
    const QString cloudId = paperText(paper, "cloudId");
    // Document info is removed by cloud id, or by file name when there is no cloud id or removal
    // by id fails.
    if (cloudId.isEmpty() || !m_window->removeDocumentInfo(cloudId))
        m_window->removeDocumentInfo(paperText(paper, "filename"));

    CenterWidget *center = m_window->centerWidget();
    CenterTabWidget *tabs = center->tabWidget();
    GraphicsView *view = viewAt(index);
    // The title and path entries go at the same position as the tab, with bounds checks, so later
    // entries move down together with the tabs.
    if (index < m_titles.size())
        m_titles.removeAt(index);
    tabs->removeTab(index);
    tabs->removeTabButton(index);
    if (index - 1 < m_paths.size())
        m_paths.removeAt(index - 1);
    if (GraphicsScene::currentScene() == scene)
        GraphicsScene::setCurrentScene(tabs->count() > 1 ? sceneAt(tabs->currentIndex()) : nullptr);
    // A scene that goes reports no selection or undo changes on its way out:
    // they would switch the actions of the tab that is left.
    scene->blockSignals(true);
    scene->undoStack()->disconnect(m_window);
    // The scene is a child of the view, so it is deleted first; deleting the view then no longer
    // reaches it.
    delete scene;
    delete view;
    if (tabs->count() > 1) {
        m_window->setActionStateChanged({{4, center->isCurrentTabModified()}});
    } else {
        m_window->setNoDocumentActionState();
        center->setSidePanelVisible(false);
    }
    refreshFootBar();
}

void LabelTabs::closeAll()
{
    CenterWidget *center = m_window->centerWidget();
    CenterTabWidget *tabs = center->tabWidget();
    // Closing runs from the last tab backwards, so removals do not shift the positions still to
    // visit. Each close goes through the window's close action, and tabs whose close is refused
    // stay open.
    for (int i = tabs->count() - 1; i >= 1; --i) {
        tabs->setCurrentIndex(i);
        m_window->action_close_triggered();
    }
    // Tabs that stayed open may leave a different tab current, so action 4 is set from its
    // modified state.
    if (tabs->count() > 1)
        m_window->setActionStateChanged({{4, center->isCurrentTabModified()}});
}

bool LabelTabs::closeModifiedAsking()
{
    CenterTabWidget *tabs = m_window->centerWidget()->tabWidget();
    // Unmodified tabs are left open. The first cancelled or failed save stops the loop and answers
    // false.
    for (int i = tabs->count() - 1; i >= 1; --i) {
        if (isModified(i) && !closeAsking(i))
            return false;
    }
    return true;
}

// Closes everything without prompting. The tab widget is disconnected from the window and this
// object, and every scene is blocked, so removing pages starts no switch handlers or scene
// notices. The title and path lists are not cleared here.
void LabelTabs::closeAllForTeardown()
{
    GraphicsScene::setCurrentScene(nullptr);
    CenterTabWidget *tabs = m_window->centerWidget()->tabWidget();
    disconnect(tabs, nullptr, m_window, nullptr);
    disconnect(tabs, nullptr, this, nullptr);
    for (int i = tabs->count() - 1; i >= 1; --i) {
        if (GraphicsScene *scene = sceneAt(i))
            scene->blockSignals(true);
    }
    for (int i = tabs->count() - 1; i >= 1; --i) {
        QWidget *page = tabs->widget(i);
        tabs->removeTab(i);
        // Deleting the page, which is the view, also deletes the scene that is its child.
        delete page;
    }
}

void LabelTabs::markCurrentSavedLocally(const QString &filePath, const QString &baseName)
{
    const int index = currentIndex();
    // Saving to a local file gives the tab icon type 0 and its path, and switches off both the
    // modified action 4 and the cloud action 53.
    if (index > 0 && index - 1 < m_paths.size())
        m_paths[index - 1] = filePath;
    if (index < m_titles.size())
        m_titles[index] = baseName;
    CenterWidget *center = m_window->centerWidget();
    center->setCurrentTabIconType(0);
    center->setCurrentTabName(baseName);
    m_window->setActionStateChanged({{4, false}, {53, false}});
    refreshFootBar();
}

// May update any tab, not only the current one: its title, path, icon type 2 and clean state. The
// foot bar and the actions are refreshed only when that tab is current.
void LabelTabs::markCloudSaved(int index, const QString &name, const QString &documentPath)
{
    if (index < m_titles.size())
        m_titles[index] = name;
    if (index - 1 < m_paths.size())
        m_paths[index - 1] = documentPath;
    CenterWidget *center = m_window->centerWidget();
    center->setTabIconType(index, 2);
    center->setTabName(index, name);
    const QList<TabButtonWidget *> buttons = center->tabWidget()->tabButtons();
    if (index <= buttons.size())
        buttons.at(index - 1)->setModified(false);
    if (index != currentIndex())
        return;
    refreshFootBar();
    const bool cloudDocument =
        !paperText(currentPaper(), "cloudId").isEmpty() && center->currentTabIconType() == 2;
    m_window->setActionStateChanged({{4, false}, {53, cloudDocument}});
}

QPointF LabelTabs::mapGlobalToScene(const QPoint &globalPos) const
{
    // The point goes from screen coordinates to the viewport and then to the scene; on the startup
    // page a null point is returned.
    GraphicsView *view = viewAt(currentIndex());
    if (!view)
        return QPointF();
    return view->mapToScene(view->viewport()->mapFromGlobal(globalPos));
}

bool LabelTabs::isOverCurrentView(const QPoint &pos) const
{
    CenterWidget *center = m_window->centerWidget();
    QWidget *current = center->tabWidget()->currentWidget();
    // The point must lie inside the centre widget's rectangle and inside the current page's
    // rectangle, each taken in its own parent's coordinates.
    return center->geometry().contains(pos) && current && current->geometry().contains(pos);
}

void LabelTabs::refreshFootBar()
{
    const int index = currentIndex();
    GraphicsScene *scene = index >= 1 ? sceneAt(index) : nullptr;
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    if (!paper) {
        m_window->footWidget()->showNoLabel();
        return;
    }
    // The size as the label stands on screen: a turned label shows its
    // height across.
    const bool turned = paper->rotate() != 0;
    // For example, a turned paper of w 60 and h 40 shows as 40 by 60.
    updateLabelSizeInfo(m_titles.value(index), turned ? paper->h() : paper->w(),
                        turned ? paper->w() : paper->h());
    m_window->footWidget()->setSqlstate(paper->databaseFile());
}

void LabelTabs::updateLabelSizeInfo(const QString &name, double widthMm, double heightMm)
{
    QString text = QCoreApplication::translate("MainWidget", "Label:");
    // Unit setting 1 gives inches with two decimals. Any other setting gives whole millimetres, so
    // a label named Tag of 50.4 by 30 reads (Tag)50mm*30mm after the translated prefix.
    if (IOManager::instance()->readOptionConfig().unitMeasurement == 1)
        text += QString("(%1)%2in*%3in")
                    .arg(name, 0, QLatin1Char(' '))
                    .arg(UnitConversion::mmToInchString(widthMm, 2), 0, QLatin1Char(' '))
                    .arg(UnitConversion::mmToInchString(heightMm, 2), 0, QLatin1Char(' '));
    else
        text += QString("(%1)%2mm*%3mm")
                    .arg(name, 0, QLatin1Char(' '))
                    .arg(QString::number(widthMm, 'f', 0), 0, QLatin1Char(' '))
                    .arg(QString::number(heightMm, 'f', 0), 0, QLatin1Char(' '));
    m_window->footWidget()->setPaperText(text);
}
