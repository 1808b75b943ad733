#include "MainWidget.h"
#include "MainWindowSupport.h"

#include "ABoutWidget.h"
#include "ActionButtonEnable.h"
#include "ActionMaps.h"
#include "ActionStates.h"
#include "AppWindows.h"
#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "CloudEntries.h"
#include "CloudFileSteps.h"
#include "CloudRequestFrame.h"
#include "CloudSaveSteps.h"
#include "CommandDispatch.h"
#include "CommonHelpers.h"
#include "DataBaseManagement.h"
#include "DataController.h"
#include "DataSourceRecords.h"
#include "DataEncryptProc.h"
#include "DatabaseManager.h"
#include "DlgMoreType.h"
#include "DownLoadFileInfo.h"
#include "ExportFileDialog.h"
#include "FileChooser.h"
#include "FileMenuButton.h"
#include "FootWidget.h"
#include "GraphicsScene.h"
#include "GraphicsView.h"
#include "Helper.h"
#include "HelpRequestProc.h"
#include "IOManager.h"
#include "ImageItem.h"
#include "IPrefStoreService.h"
#include "ImageEmbedStruct.h"
#include "ImageHelper.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "LabelExport.h"
#include "LeftMenuWidget.h"
#include "LocalDocumentFiles.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "LoginPromptRequestProc.h"
#include "MessageWidget.h"
#include "MySharedRequestProc.h"
#include "NetworkServer.h"
#include "NewFileBuild.h"
#include "OpenDocuments.h"
#include "OptionManager.h"
#include "OptionsDialog.h"
#include "OptionsLanguage.h"
#include "PaperItem.h"
#include "PaperPropertyUndoCommand.h"
#include "PaperText.h"
#include "PaperRotateUndoCommand.h"
#include "PathHelpers.h"
#include "PrintEntries.h"
#include "PrintManagement.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "PrinterManager.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "SelectionBatch.h"
#include "SingleInstanceHandOver.h"
#include "SerialNumber.h"
#include "StartupSupport.h"
#include "TabButtonWidget.h"
#include "ToolBar.h"
#include "UnitConversion.h"
#include "UrlCoding.h"
#include "UserLoginDataProc.h"
#include "WndManager.h"
#include "ZoomPaperSetup.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QMimeData>
#include <QPixmap>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

using namespace mainwindow;

MainWidget *mainWidgetInstance = nullptr;

MainWidget::MainWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName("mainWidget");
    m_handOver = new SingleInstanceHandOver(this);
    m_actionStateKeeper = new ActionStates(this);
    m_records = new DataSourceRecords(this);
    m_commands = new CommandDispatch(this);
    m_files = new LocalDocumentFiles(this);
    m_zoom = new ZoomPaperSetup(this);
    m_options = new OptionsLanguage(this);
    m_cloud = new CloudEntries(this);
    setupUi();
    m_centerWidget->setSidePanelVisible(false);
    if (!mainWidgetInstance)
        mainWidgetInstance = this;
    m_actionMaps = new ActionMaps(this);
    m_actionButtonEnable = new ActionButtonEnable(this);
    m_actionButtonEnable->setUiObjects(m_toolBar, m_leftMenu, fileMenuButton(), m_centerWidget);
    setNoDocumentActionState();
    m_usbLibrary = LoadUsbDevice::getInstance()->loadUsbInterface();
    refreshPrinterBox(false);
    connect(LoadUsbDevice::getInstance(), &LoadUsbDevice::printerCountChangedSignal, this,
            [this] { refreshPrinterBox(true); });
    connectFootBar();
    m_print = new PrintEntries(this, m_footWidget);

    IOManager *settings = IOManager::instance();
    settings->readFilePathConfig();
    m_files->rebuildRecentMenu();
    m_currentDocumentName.clear();
    m_tabTitles.append(tr("Startup Page"));
    connectChildren();
    createShortcuts();
    databaseButton(0);
    // A click on an icon in the icon picker arms the icon tool.
    connect(&UserLoginDataProc::getInstance(), &UserLoginDataProc::createFontIconSignal, this,
            &MainWidget::fontIconAction_triggered);
    ItemManager::getInstance();
    m_cloudSave = new CloudSaveSteps(this);
    m_cloudFiles = new CloudFileSteps(this);
    connect(NetworkServer::getInstance(), &NetworkServer::downloadCloudFileSignal, this,
            &MainWidget::downloadCloudFileSlot);
    connect(NetworkServer::getInstance(), &NetworkServer::openTemplateSignal, this, &MainWidget::openTemplateSlot);
    connect(NetworkServer::getInstance(), &NetworkServer::fastPrintSignal, this, &MainWidget::fastPrintSlot);
    connect(NetworkServer::getInstance(), &NetworkServer::openPrintPreviewPageSignal, this,
            &MainWidget::openPrintPreviewPageSlot);
    connect(NetworkServer::getInstance(), &NetworkServer::downloadTemplateFailedSignal, m_cloudFiles,
            &CloudFileSteps::templateFailed);
    connect(&MySharedRequestProc::getInstance(), &MySharedRequestProc::uploadFileSignal, this,
            &MainWidget::sharedFolderUploadFileSlot);
    // The options come once, on the very first start.
    if (settings->readInstallFlag().isEmpty()) {
        QTimer::singleShot(firstStartOptionsDelayMs, this, &MainWidget::action_option_triggered);
        settings->writeInstallFlag();
    }
    connect(this, &MainWidget::copyShareExcelCallbackSignal, this, &MainWidget::copyShareExcelCallbackSlot);
}

void MainWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("MainWidget");
    resize(1800, 814);
    setMinimumSize(0, 0);
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);

    auto *topRow = new QHBoxLayout;
    topRow->setSpacing(0);
    m_toolBar = new ToolBar(this);
    m_toolBar->setObjectName("mainToolWidget");
    m_toolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_toolBar->setMinimumSize(0, 90);
    m_toolBar->setMaximumSize(16777215, 90);
    m_toolBar->setStyleSheet(QString());
    topRow->addWidget(m_toolBar);
    m_mainLayout->addLayout(topRow);

    auto *middleRow = new QHBoxLayout;
    middleRow->setSpacing(0);
    middleRow->setContentsMargins(0, -1, -1, -1);
    m_leftMenu = new LeftMenuWidget(this);
    m_leftMenu->setObjectName("mainLeftMenuWidget");
    m_leftMenu->setMinimumWidth(140);
    m_leftMenu->setMaximumWidth(120);
    m_leftMenu->setSizeIncrement(0, 0);
    middleRow->addWidget(m_leftMenu);
    m_centerWidget = new CenterWidget(this);
    m_centerWidget->setObjectName("mainCenterWidget");
    m_centerWidget->setMinimumWidth(571);
    middleRow->addWidget(m_centerWidget);
    m_mainLayout->addLayout(middleRow);

    m_footWidget = new FootWidget(this);
    m_footWidget->setObjectName("mainFootWidget");
    m_footWidget->setMinimumSize(0, 28);
    m_footWidget->setMaximumSize(16777215, 28);
    m_footWidget->setStyleSheet(QString());
    m_mainLayout->addWidget(m_footWidget);
    m_mainLayout->setStretch(0, 0);
    m_mainLayout->setStretch(1, 3);
    m_mainLayout->setStretch(2, 0);
    QMetaObject::connectSlotsByName(this);
}

FileMenuButton *MainWidget::fileMenuButton() const
{
    return m_toolBar ? m_toolBar->getFileMenuButton() : nullptr;
}

void MainWidget::refreshPrinterBox(bool afterChange)
{
    PrinterManager *printers = PrinterManager::getInstance();
    const QString current = printers->getCurrentPrinterName();
    m_footWidget->addDriverBox(printers->getPrinterList(PrinterManager::DriverPrinters));
    m_footWidget->addUsbBox(printers->getPrinterList(PrinterManager::UsbPrinters));
    m_footWidget->setCurrentDiverBox(current, printers->getPrintMethod());
    if (afterChange)
        emit UserLoginDataProc::getInstance().footWidgetPrinterChangeSignal(QString(), 0);
}

void MainWidget::connectFootBar()
{
    PrinterManager *printers = PrinterManager::getInstance();
    UserLoginDataProc *hub = &UserLoginDataProc::getInstance();
    connect(printers, &PrinterManager::printerListChangedSignal, this, [this] { refreshPrinterBox(true); });
    connect(m_footWidget, &FootWidget::onDriverBoxChanged, printers, &PrinterManager::currentPrinterChangedSlot);
    connect(m_footWidget, &FootWidget::onDriverBoxChanged, hub, &UserLoginDataProc::footWidgetPrinterChangeSignal);
    connect(m_footWidget, &FootWidget::geometryChangedSignal, this, &MainWidget::geometryChangedSignal);
    connect(hub, &UserLoginDataProc::pdfCurrentPrinterChangeSignal, printers,
            &PrinterManager::currentPrinterChangedSlot);
    connect(hub, &UserLoginDataProc::pdfCurrentPrinterChangeSignal, m_footWidget,
            &FootWidget::setCurrentDiverBox);
}

void MainWidget::connectChildren()
{
    DatabaseManager *registry = DatabaseManager::instance();
    connect(registry, &DatabaseManager::loadDatabaseFinishedSignal, this, &MainWidget::loadDatabaseFinishedSlot);
    connect(registry, &DatabaseManager::buttonAsh, this, &MainWidget::databaseButton);
    connect(registry, &DatabaseManager::datapathChanged, m_footWidget, &FootWidget::setSqlstate);
    if (FileMenuButton *file = fileMenuButton()) {
        connect(file, &FileMenuButton::onTitleLeftTriggeredSignal, this, &MainWidget::onFileMenuActionTriggereds);
        connect(file, &FileMenuButton::onRecentOpenSignal, this, &MainWidget::openRecentFileSlot);
    }
    connect(m_toolBar, &ToolBar::onToolButtonTriggeredSignal, this, &MainWidget::onToolButttonTriggered);
    connect(m_leftMenu, &LeftMenuWidget::onLeftMenuTriggeredsSignals, this, &MainWidget::onLeftMenuTriggered);
    CenterTabWidget *tabs = m_centerWidget->tabWidget();
    connect(tabs, &CenterTabWidget::currentTabClosedSignal, this, &MainWidget::action_close_triggered);
    connect(tabs, &CenterTabWidget::currentTabChanged, this, [this](int index) {
        if (!m_suppressTabSwitch)
            tabWidget_currentChanged(index);
    });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &MainWidget::clipboardDataChangedSlot);
}

void MainWidget::createShortcuts()
{
    using Slot = void (MainWidget::*)();
    const std::pair<const char *, Slot> shortcuts[] = {
        {"Ctrl+A", &MainWidget::action_allselect_triggered},
        {"Ctrl+W", &MainWidget::action_close_triggered},
        {"Ctrl+B", &MainWidget::action_bold_triggered},
        {"Ctrl+I", &MainWidget::action_italic_triggered},
        {"Ctrl+U", &MainWidget::action_underline_triggered},
        {"Ctrl+T", &MainWidget::action_rotation90_triggered},
        {"F1", &MainWidget::action_help_triggered},
        {"Ctrl+Home", &MainWidget::firstRecord},
        {"Ctrl+End", &MainWidget::lastRecord},
        {"Alt+Left", &MainWidget::previousRecord},
        {"Alt+Right", &MainWidget::nextRecord},
    };
    for (const auto &entry : shortcuts) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(entry.first)), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, entry.second);
    }
}

MainWidget::~MainWidget()
{
    // The documents go before the objects their scenes report to. Closing
    // tabs now must not make another tab current, nor a selection refresh the
    // property panel: the window around them is already being taken down.
    GraphicsScene::setCurrentScene(nullptr);
    CenterTabWidget *tabs = m_centerWidget->tabWidget();
    disconnect(tabs, nullptr, this, nullptr);
    for (int i = tabs->count() - 1; i >= 1; --i) {
        if (GraphicsScene *scene = sceneAt(i))
            scene->blockSignals(true);
    }
    for (int i = tabs->count() - 1; i >= 1; --i) {
        QWidget *page = tabs->widget(i);
        tabs->removeTab(i);
        delete page;
    }
    m_openDocuments->clear();
    // Only the program's own window lets the USB library go: it is bound once
    // per process.
    if (m_usbLibrary && mainWidgetInstance == this) {
        LoadUsbDevice::getInstance()->setExitFlag();
        LoadUsbDevice::getInstance()->freeUsbDevice(m_usbLibrary);
        m_usbLibrary = nullptr;
    }
    releaseBeforeExit();
    DatabaseManager::destroyInstance();
    if (mainWidgetInstance == this)
        mainWidgetInstance = nullptr;
}

// ---- Single-instance hand-over ---------------------------------------------

QString MainWidget::sharedMemoryNativeKey() { return SingleInstanceHandOver::sharedMemoryNativeKey(); }
bool MainWidget::isAnotherInstanceRunning() { return SingleInstanceHandOver::isAnotherInstanceRunning(); }
bool MainWidget::initSharedMemory() { return m_handOver->initSharedMemory(); }
bool MainWidget::writeSharedMemory(const QString &path) { return m_handOver->writeSharedMemory(path); }
bool MainWidget::isSharedMemoryCreator() const { return m_handOver->isCreator(); }
void MainWidget::readSharedMemorySlot() { m_handOver->readSharedMemory(); }
void MainWidget::startOpenArgumentsTimer() { m_handOver->startOpenArgumentsTimer(); }
void MainWidget::openArgumentFiles() { m_handOver->openArgumentFiles(); }

// ---- Document tabs -------------------------------------------------------

GraphicsView *MainWidget::viewAt(int index) const
{
    if (index < 1)
        return nullptr;
    return qobject_cast<GraphicsView *>(m_centerWidget->tabWidget()->widget(index));
}

GraphicsScene *MainWidget::sceneAt(int index) const
{
    GraphicsView *view = viewAt(index);
    return view ? qobject_cast<GraphicsScene *>(view->scene()) : nullptr;
}

QList<GraphicsScene *> MainWidget::labelScenes() const
{
    QList<GraphicsScene *> scenes;
    for (int i = 1; i < m_centerWidget->tabWidget()->count(); ++i)
        if (GraphicsScene *scene = sceneAt(i))
            scenes.append(scene);
    return scenes;
}

PaperItem *MainWidget::currentPaper() const
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    return scene ? scene->getPaperItem() : nullptr;
}

int MainWidget::currentTabIndex() const
{
    return m_centerWidget->tabWidget()->currentIndex();
}

QString MainWidget::currentTabTitle() const
{
    return m_tabTitles.value(currentTabIndex());
}

bool MainWidget::isTabModified(int index) const
{
    const QList<TabButtonWidget *> buttons = m_centerWidget->tabWidget()->tabButtons();
    return index >= 1 && index <= buttons.size() && buttons.at(index - 1)->isModified();
}

QString MainWidget::newLabelTitle() const
{
    for (int t = 1;; ++t) {
        const QString title = tr("New Label") + QString("%1").arg(t, 0, 10, QLatin1Char(' '));
        if (!m_tabTitles.contains(title))
            return title;
    }
}

GraphicsView *MainWidget::createLabelTab(const PaperProperty &property)
{
    GraphicsScene *scene = createLabelTab(false, property, 0, QString(), QString(), QString());
    m_documentPaths.append(QString());
    return static_cast<GraphicsView *>(scene->views().value(0));
}

GraphicsScene *MainWidget::createLabelTab(bool opened, PaperProperty paper, int kind, QString name,
                                          const QString &cloudId, const QString &fatherId)
{
    LOG_TRACE("kind = %d, name = %s", kind, qUtf8Printable(name));
    m_centerWidget->setSidePanelVisible(true);
    CenterTabWidget *tabs = m_centerWidget->tabWidget();
    auto *view = new GraphicsView(tabs);
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setMouseTracking(true);
    view->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    view->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto *scene = new GraphicsScene(view);
    GraphicsScene::setCurrentScene(scene);
    connect(PrinterManager::getInstance(), &PrinterManager::selectPrinterChangedSignal, scene,
            &GraphicsScene::selectPrinterChangedSlot);
    scene->setBackgroundBrush(QColor(QStringLiteral("#EBEBF0")));
    view->setScene(scene);
    const QRect screen = UnitConversion::getScreenRect();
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
        zoom = getFitZoomFactor(paper.w, paper.h, paper.rotate, paper.dpi);
        paper.zoomfactor = zoom;
    }
    m_tabTitles.append(title);
    scene->createPaperItem(paper);
    applySceneZoom(1.0, zoom);
    scene->createItemFactories();

    // Adding a tab is no tab switch.
    m_suppressTabSwitch = true;
    tabs->addTab(view, QString());
    tabs->setCurrentWidget(view);
    deselectAllItems();
    m_suppressTabSwitch = false;

    m_centerWidget->addTabButton();
    m_centerWidget->setCurrentTabName(title);
    m_centerWidget->setCurrentTabModified(false);
    m_centerWidget->setCurrentTabIconType(kind);
    PaperItem *paperItem = scene->getPaperItem();
    if (paperItem) {
        paperItem->setProperty("cloudId", cloudId);
        paperItem->setProperty("fatherId", fatherId);
        DatabaseManager::instance()->setCurrentId(scene->getDataFileKey());
        DatabaseManager::instance()->setCurrentFileName(paperItem->databaseFile());
    }
    connect(scene, &GraphicsScene::mouseMovePosSignal, this, &MainWidget::mouseMovePosSlot);
    connect(scene->undoStack(), &QUndoStack::canUndoChanged, this, &MainWidget::canUndoSlot);
    connect(scene->undoStack(), &QUndoStack::canRedoChanged, this, &MainWidget::canRedoSlot);
    connect(view, &GraphicsView::resizeSignal, scene, [scene] { resizeSlotCall(scene, 0); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &MainWidget::horizontalScrollBarValueChangedSlot);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &MainWidget::verticalScrollBarValueChangedSlot);
    connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &MainWidget::horizontalScrollBarRangeChangedSlot);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &MainWidget::verticalScrollBarRangeChangedSlot);
    connect(scene, &GraphicsScene::itemCreated, m_leftMenu, &LeftMenuWidget::setListViewToolBtn);
    connect(scene, &GraphicsScene::checkAuthoritySignal, this, &MainWidget::checkAuthoritySlot);
    connect(scene, &GraphicsScene::customValueChanged, this, &MainWidget::customValueChangedSlot);

    updateDocumentActionState(false);
    refreshFootBar();
    onLabelPageChanged();
    if (kind == 2)
        setActionStateChanged({{53, !paperText(paperItem, "cloudId").isEmpty() &&
                                        m_centerWidget->currentTabIconType() == 2}});
    else if (kind == 3)
        setActionStateChanged({{4, true}});
    return scene;
}

void MainWidget::tabWidget_currentChanged(int index)
{
    deselectAllItems();
    CenterTabWidget *tabs = m_centerWidget->tabWidget();
    if (!tabs->currentWidget())
        return;
    if (index == 0) {
        m_centerWidget->setSidePanelVisible(false);
        setNoDocumentActionState();
        refreshFootBar();
        return;
    }
    m_centerWidget->setSidePanelVisible(true);
    const bool modified = m_centerWidget->isCurrentTabModified();
    updateDocumentActionState(modified);
    setActionStateChanged({{4, modified}});
    GraphicsScene *scene = sceneAt(tabs->currentIndex());
    if (!scene)
        return;
    GraphicsScene::setCurrentScene(scene);
    centreCurrentView();
    scene->selectionChangedSlot();
    PaperItem *paper = scene->getPaperItem();
    if (!paper)
        return;
    refreshFootBar();
    DatabaseManager::instance()->setCurrentId(scene->getDataFileKey());
    DatabaseManager::instance()->setCurrentFileName(paper->databaseFile());
    onLabelPageChanged();
    setActionStateChanged(
        {{53, !paperText(paper, "cloudId").isEmpty() && m_centerWidget->currentTabIconType() == 2}});
}

void MainWidget::showLabelTabByPath(const QString &path)
{
    const int position = m_documentPaths.indexOf(canonicalPath(path));
    if (position >= 0)
        m_centerWidget->tabWidget()->setCurrentIndex(position + 1);
}

bool MainWidget::closeTabAsking(int index)
{
    if (index < 1 || index >= m_centerWidget->tabWidget()->count())
        return true;
    m_centerWidget->tabWidget()->setCurrentIndex(index);
    if (!isTabModified(index)) {
        closeLabelTab(index);
        return true;
    }
    const QString name = m_centerWidget->tabWidget()->tabName(index);
    const int answer = showMessage(tr("Do you want to save the ") + "\"" + name + "\"" + tr(" document?"),
                                   kPromptYesNoCancel);
    if (answer == 1) {
        if (!action_save_triggered())
            return false;
        closeLabelTab(index);
        return true;
    }
    if (answer == 2) {
        closeLabelTab(index);
        return true;
    }
    return false;
}

void MainWidget::action_close_triggered()
{
    const int index = currentTabIndex();
    if (index == 0 || !fileMenuButton())
        return;
    closeTabAsking(index);
}

void MainWidget::closeLabelTab(int index)
{
    GraphicsScene *scene = sceneAt(index);
    if (!GraphicsScene::currentScene() || !scene)
        return;
    PrintRender::getInstance()->removePrintMemoryParam(quintptr(scene));
    DatabaseManager::instance()->removeParser(scene->getDataFileKey());
    PaperItem *paper = scene->getPaperItem();
    const QString cloudId = paperText(paper, "cloudId");
    if (cloudId.isEmpty() || !removeDocumentInfo(cloudId))
        removeDocumentInfo(paperText(paper, "filename"));

    CenterTabWidget *tabs = m_centerWidget->tabWidget();
    GraphicsView *view = viewAt(index);
    if (index < m_tabTitles.size())
        m_tabTitles.removeAt(index);
    tabs->removeTab(index);
    tabs->removeTabButton(index);
    if (index - 1 < m_documentPaths.size())
        m_documentPaths.removeAt(index - 1);
    if (GraphicsScene::currentScene() == scene)
        GraphicsScene::setCurrentScene(tabs->count() > 1 ? sceneAt(tabs->currentIndex()) : nullptr);
    // A scene that goes reports no selection or undo changes on its way out:
    // they would switch the actions of the tab that is left.
    scene->blockSignals(true);
    scene->undoStack()->disconnect(this);
    delete scene;
    delete view;
    if (tabs->count() > 1) {
        setActionStateChanged({{4, m_centerWidget->isCurrentTabModified()}});
    } else {
        setNoDocumentActionState();
        m_centerWidget->setSidePanelVisible(false);
    }
    refreshFootBar();
}

void MainWidget::closeAllLabelTabs()
{
    CenterTabWidget *tabs = m_centerWidget->tabWidget();
    for (int i = tabs->count() - 1; i >= 1; --i) {
        tabs->setCurrentIndex(i);
        action_close_triggered();
    }
    if (tabs->count() > 1)
        setActionStateChanged({{4, m_centerWidget->isCurrentTabModified()}});
}

bool MainWidget::action_exit_triggered(bool windowVisible)
{
    PrintRender *engine = PrintRender::getInstance();
    if (engine->isPrinting()) {
        const int answer =
            showMessage(tr("Printing is running. Do you want to stop printing?"), kWarningConfirmCancel);
        if (answer == 1)
            engine->stopPrinting();
        else if (answer == 2)
            return false;
    }
    // Every tab with unsaved changes is asked about, the background ones too;
    // a cancelled one keeps the program running.
    CenterTabWidget *tabs = m_centerWidget->tabWidget();
    for (int i = tabs->count() - 1; i >= 1; --i) {
        if (isTabModified(i) && !closeTabAsking(i))
            return false;
    }
    if (!windowVisible)
        return false;
    return showMessage(tr("Confirm to exit Tessra software?"), kWarningConfirmCancel) == 1;
}

void MainWidget::releaseBeforeExit()
{
    LoadUsbDevice::getInstance()->setExitFlag();
    m_handOver->release();
}

QPointF MainWidget::mapGlobalToScene(const QPoint &globalPos) const
{
    GraphicsView *view = viewAt(currentTabIndex());
    if (!view)
        return QPointF();
    return view->mapToScene(view->viewport()->mapFromGlobal(globalPos));
}

bool MainWidget::isOverCurrentView(const QPoint &pos) const
{
    QWidget *current = m_centerWidget->tabWidget()->currentWidget();
    return m_centerWidget->geometry().contains(pos) && current && current->geometry().contains(pos);
}

// ---- Open documents -------------------------------------------------------

bool MainWidget::isDocumentOpen(const QString &idOrName) const { return m_openDocuments->isDocumentOpen(idOrName); }
bool MainWidget::addOpenDocument(const QString &idOrName, OpenDocumentInfo *info)
{
    return m_openDocuments->addOpenDocument(idOrName, info);
}
OpenDocumentInfo *MainWidget::getOpenDocumentInfo(const QString &idOrName) const
{
    return m_openDocuments->getOpenDocumentInfo(idOrName);
}
bool MainWidget::removeDocumentInfo(const QString &idOrName) { return m_openDocuments->removeDocumentInfo(idOrName); }
QStringList MainWidget::openDocumentKeys() const { return m_openDocuments->keys(); }

bool MainWidget::isPathOpen(const QString &path) const
{
    return m_documentPaths.contains(path);
}

// ---- Action states --------------------------------------------------------

void MainWidget::setActionStateChanged(const QMap<int, QVariant> &map)
{
    m_actionStateKeeper->setActionStateChanged(map);
}
void MainWidget::setNoDocumentActionState() { m_actionStateKeeper->setNoDocumentActionState(); }
void MainWidget::updateDocumentActionState(bool modified) { m_actionStateKeeper->updateDocumentActionState(modified); }
void MainWidget::updateSelectionActionState(const QList<QGraphicsItem *> &selected)
{
    m_actionStateKeeper->updateSelectionActionState(selected);
}
QVariant MainWidget::actionState(int actionId) const { return m_actionStateKeeper->actionState(actionId); }
void MainWidget::canUndoSlot(bool canUndo) { m_actionStateKeeper->canUndoChanged(canUndo); }
void MainWidget::canRedoSlot(bool canRedo) { m_actionStateKeeper->canRedoChanged(canRedo); }
void MainWidget::clipboardDataChangedSlot() { m_actionStateKeeper->clipboardDataChanged(); }

void MainWidget::addPropertyWidget(QWidget *panel)
{
    m_propertyWidget = panel;
    m_centerWidget->setPropertyWidget(panel);
}

void MainWidget::removePropertyWidget(QWidget *panel)
{
    if (m_propertyWidget == panel)
        m_propertyWidget = nullptr;
    m_centerWidget->removePropertyWidget(panel);
}

void MainWidget::refreshFootBar()
{
    const int index = currentTabIndex();
    GraphicsScene *scene = index >= 1 ? sceneAt(index) : nullptr;
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    if (!paper) {
        m_footWidget->showNoLabel();
        return;
    }
    // The size as the label stands on screen: a turned label shows its
    // height across.
    const bool turned = paper->rotate() != 0;
    updateLabelSizeInfo(m_tabTitles.value(index), turned ? paper->h() : paper->w(),
                        turned ? paper->w() : paper->h());
    m_footWidget->setSqlstate(paper->databaseFile());
}

void MainWidget::updateLabelSizeInfo(const QString &name, double widthMm, double heightMm)
{
    QString text = tr("Label:");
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
    m_footWidget->setPaperText(text);
}

// ---- Command dispatch -----------------------------------------------------

int MainWidget::nextBarcodeType() { return CommandDispatch::nextBarcodeType(); }
int MainWidget::nextQRCodeType() { return CommandDispatch::nextQRCodeType(); }
QString MainWidget::lastSceneOperation() const { return m_commands->lastSceneOperation(); }
bool MainWidget::lastSceneOperationRan() const { return m_commands->lastSceneOperationRan(); }
void MainWidget::onToolButttonTriggered(const QString &objectName) { m_commands->onToolButttonTriggered(objectName); }
void MainWidget::onFileMenuActionTriggereds(int code) { m_commands->onFileMenuActionTriggereds(code); }
void MainWidget::onLeftMenuTriggered(int code) { m_commands->onLeftMenuTriggered(code); }
void MainWidget::armItemCreation(int itemType, int cursorIndex) { m_commands->armItemCreation(itemType, cursorIndex); }
void MainWidget::lineAction_triggered() { m_commands->armLine(); }
void MainWidget::rectAction_triggered() { m_commands->armRect(); }
void MainWidget::ellipseAction_triggered() { m_commands->armEllipse(); }
void MainWidget::triangleAction_triggered() { m_commands->armTriangle(); }
void MainWidget::textAction_triggered() { m_commands->armText(); }
void MainWidget::imageAction_triggered() { m_commands->armImage(); }
void MainWidget::barCodeAction_triggered(int type) { m_commands->armBarCode(type); }
void MainWidget::QRCodeAction_triggered(int type) { m_commands->armQRCode(type); }
void MainWidget::richTextAction_triggered() { m_commands->armRichText(); }
void MainWidget::fontIconAction_triggered() { m_commands->armFontIcon(); }
void MainWidget::tableAction_triggered() { m_commands->armTable(); }
void MainWidget::action_alitop_triggered() { m_commands->alitop(); }
void MainWidget::action_alibottom_triggered() { m_commands->alibottom(); }
void MainWidget::action_alileft_triggered() { m_commands->alileft(); }
void MainWidget::action_aliright_triggered() { m_commands->aliright(); }
void MainWidget::action_horcenter_triggered() { m_commands->horcenter(); }
void MainWidget::action_vercenter_triggered() { m_commands->vercenter(); }
void MainWidget::action_horsame_triggered() { m_commands->horsame(); }
void MainWidget::action_versame_triggered() { m_commands->versame(); }
void MainWidget::action_movetop_triggered() { m_commands->movetop(); }
void MainWidget::action_movelast_triggered() { m_commands->movelast(); }
void MainWidget::action_movenext_triggered() { m_commands->movenext(); }
void MainWidget::action_movebottom_triggered() { m_commands->movebottom(); }
void MainWidget::action_rotation90_triggered() { m_commands->rotation90(); }
void MainWidget::action_rotation180_triggered() { m_commands->rotation180(); }
void MainWidget::action_rotation270_triggered() { m_commands->rotation270(); }
void MainWidget::action_group_triggered() { m_commands->group(); }
void MainWidget::action_ungroup_triggered() { m_commands->ungroup(); }
void MainWidget::action_lock_triggered() { m_commands->lock(); }
void MainWidget::action_bold_triggered() { m_commands->bold(); }
void MainWidget::action_italic_triggered() { m_commands->italic(); }
void MainWidget::action_underline_triggered() { m_commands->underline(); }
void MainWidget::action_strickout_triggered() { m_commands->strickout(); }
void MainWidget::action_blackground_triggered() { m_commands->blackground(); }
void MainWidget::action_copy_triggered() { m_commands->copy(); }
void MainWidget::action_cut_triggered() { m_commands->cut(); }
void MainWidget::action_paste_triggered(bool isRightMenu) { m_commands->paste(isRightMenu); }
void MainWidget::action_del_triggered() { m_commands->del(); }
void MainWidget::action_allselect_triggered() { m_commands->allselect(); }
void MainWidget::action_undo_triggered() { m_commands->undo(); }
void MainWidget::action_redo_triggered() { m_commands->redo(); }
void MainWidget::action_help_triggered() { m_commands->help(); }
void MainWidget::action_versionUpdate_triggered() { m_commands->versionUpdate(); }
void MainWidget::action_aboutTessra_triggered() { m_commands->aboutTessra(); }

void MainWidget::deselectAllItems()
{
    const SelectionBatch batch;
    emit cancelItemSelected();
}

// ---- Local document files -------------------------------------------------

NewFileBuild *MainWidget::newFileBuild() const { return m_files->newFileBuild(); }
void MainWidget::createNewFileBuild() { m_files->createNewFileBuild(); }
void MainWidget::action_new_triggered() { m_files->newLabel(); }
void MainWidget::newLabelToolButtonClickedSlot(PaperProperty paper) { m_files->createNewLabel(paper); }
void MainWidget::action_open_triggered() { openLocalFileSlot(1); }
void MainWidget::openBgImgSlot() { openLocalFileSlot(4); }
void MainWidget::openLocalFileSlot(int nFileType) { m_files->openLocalFile(nFileType); }
void MainWidget::openFile(const QString &path, const QString &fileName, bool printNow)
{
    m_files->openFile(path, fileName, printNow);
}
void MainWidget::openRecentFileSlot(QAction *action) { m_files->openRecentFile(action); }
void MainWidget::updateRecentFiles(const QString &filePath, const QString &previewBase64, bool remove)
{
    m_files->updateRecentFiles(filePath, previewBase64, remove);
}
bool MainWidget::action_save_triggered() { return m_files->save(sender()); }
QString MainWidget::askSaveFilePath() { return m_files->askSaveFilePath(); }
bool MainWidget::saveAsLocalFile(QObject *sender, const QString &cloudId, const QString &fatherId)
{
    return m_files->saveAsLocalFile(sender, cloudId, fatherId);
}
void MainWidget::reportWriteFailure(const QString &path, const QString &reason)
{
    m_files->reportWriteFailure(path, reason);
}
bool MainWidget::writeLocalFile(QObject *sender, const QString &filePath, const QString &cloudId,
                                const QString &fatherId)
{
    return m_files->writeLocalFile(sender, filePath, cloudId, fatherId);
}
void MainWidget::action_saveas_triggered() { m_files->saveAs(sender()); }
void MainWidget::saveLocalFileSlot() { m_files->saveAs(sender()); }
void MainWidget::action_saveasjpg_triggered() { m_files->exportJpg(); }
void MainWidget::action_saveaspng_triggered() { m_files->exportPng(); }
void MainWidget::action_saveaspdf_triggered() { m_files->exportPdf(); }

// ---- Zoom, paper set-up and rotation --------------------------------------

double MainWidget::getFitZoomFactor(double widthMM, double heightMM, int rotate, double dpi) const
{
    return m_zoom->getFitZoomFactor(widthMM, heightMM, rotate, dpi);
}
void MainWidget::applySceneZoom(double oldZoom, double newZoom) { m_zoom->applySceneZoom(oldZoom, newZoom); }
void MainWidget::centreCurrentView() { m_zoom->centreCurrentView(); }
void MainWidget::action_zoomin_triggered() { m_zoom->zoomIn(); }
void MainWidget::action_zoomout_triggered() { m_zoom->zoomOut(); }
void MainWidget::action_zoomfit_triggered() { m_zoom->zoomToFit(); }
void MainWidget::action_papersettings_triggered() { m_zoom->openPaperSettings(); }
void MainWidget::modifyLabelToolButtonClickedSlot(PaperProperty paper) { m_zoom->applyPaperSettings(paper); }
void MainWidget::setPaperProperty(PaperProperty property) { m_zoom->setPaperProperty(property); }
void MainWidget::action_paperrotate_triggered() { m_zoom->rotatePaper(); }
void MainWidget::setPaperRotate(PaperItem *paper, int degrees) { m_zoom->setPaperRotate(paper, degrees); }
void MainWidget::horizontalScrollBarValueChangedSlot(int) { m_zoom->scrollValueChanged(); }
void MainWidget::verticalScrollBarValueChangedSlot(int) { m_zoom->scrollValueChanged(); }
void MainWidget::horizontalScrollBarRangeChangedSlot(int, int) { m_zoom->scrollRangeChanged(); }
void MainWidget::verticalScrollBarRangeChangedSlot(int, int) { m_zoom->scrollRangeChanged(); }

// ---- Options and language -------------------------------------------------

void MainWidget::action_option_triggered() { m_options->openOptions(); }
void MainWidget::optionDialogSaveSlot(QMap<QString, int> values) { m_options->saveOptions(values); }
void MainWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_options->languageChanged();
    QWidget::changeEvent(event);
}
void MainWidget::customValueChangedSlot(const char *key, const QVariant &value)
{
    m_options->customValueChanged(key, value);
}
void MainWidget::quicklyNewLabelSlot(const QVariant &data) { m_options->quicklyNewLabel(data); }
int MainWidget::promptRestartSlot() { return m_options->promptRestart(); }

// ---- Data source and records ----------------------------------------------

DataBaseManagement *MainWidget::databaseDialog() const { return m_records->databaseDialog(); }
void MainWidget::createDatabaseDialog() { m_records->createDatabaseDialog(); }
void MainWidget::setClock(std::function<qint64()> clock) { m_records->setClock(std::move(clock)); }
void MainWidget::databaseSlot() { m_records->showDatabaseDialog(); }
void MainWidget::dataBaseChooseFileSlot() { m_records->chooseFile(); }
void MainWidget::databaseUpdate() { m_records->refresh(); }
void MainWidget::databaseButton(int state) { m_records->setButtonsState(state); }
void MainWidget::loadDatabaseFinishedSlot(const QString &id, const QString &) { m_records->loadFinished(id); }
void MainWidget::onConfirmDatabaseUseSlot(const QString &id, const QString &filename, int sheet,
                                          int containFirstRowField, const QString &spliter, int format)
{
    m_records->confirmUse(id, filename, sheet, containFirstRowField, spliter, format);
}
void MainWidget::onDelDataClickedSlot(const QString &id, const QString &filename, bool isTmpDb)
{
    m_records->deleteData(id, filename, isTmpDb);
}
void MainWidget::firstRecord() { m_records->firstRecord(); }
void MainWidget::previousRecord() { m_records->previousRecord(); }
void MainWidget::nextRecord() { m_records->nextRecord(); }
void MainWidget::lastRecord() { m_records->lastRecord(); }
void MainWidget::onLabelPageChanged() { m_records->labelPageChanged(); }
void MainWidget::variableIndexChangedSlot() { m_records->variableIndexChanged(); }
void MainWidget::copyShareExcel(const QString &keyword) { m_records->copyShareExcel(keyword); }
void MainWidget::copyShareExcelCallbackSlot(const char *, int code, const char *data)
{
    m_records->copyShareExcelReply(code, data);
}

// ---- Print entries --------------------------------------------------------

bool MainWidget::isPrintDialogVisible() const { return m_print->isPrintDialogVisible(); }
void MainWidget::multiPrint() { m_print->printCurrentLabel(); }
void MainWidget::fastPrintSlot(const QString &idOrName, const QString &xmlData, const QVariant &param)
{
    m_print->fastPrint(idOrName, xmlData, param);
}
void MainWidget::openPrintPreviewPageSlot(int n) { m_print->openPrintPreviewPage(n); }
void MainWidget::showPrintPreview(int authority, const QString &idOrName, const QString &xmlData,
                                  const QVariant &varParam)
{
    m_print->showPrintPreview(authority, idOrName, xmlData, varParam);
}
void MainWidget::printDialogClosed(QObject *dialog) { m_print->printDialogClosed(dialog); }
void MainWidget::releaseFastPrintData() { PrintEntries::releaseFastPrintData(); }
void MainWidget::printRecord(int count) { m_print->printRecord(count); }

// ---- Cloud entries --------------------------------------------------------

int MainWidget::getFileDetail(const QString &id, int fileType) { return m_cloud->getFileDetail(id, fileType); }
QList<QPair<QString, int>> MainWidget::fileDetailRequests() const { return m_cloud->fileDetailRequests(); }
SaveOpenCloudDocumentDialog *MainWidget::saveOpenCloudDialog() const { return m_cloud->saveOpenCloudDialog(); }
void MainWidget::showSaveOpenDialog(const QVariant &param) { m_cloud->showSaveOpenDialog(param); }
void MainWidget::checkAuthoritySlot() { m_cloud->checkAuthority(); }
void MainWidget::tipOpenSlot() { m_cloud->tipOpen(); }
void MainWidget::action_saveascloud_triggered() { m_cloud->saveAsCloud(sender()); }
void MainWidget::action_exportFile_triggered() { m_cloud->exportFile(); }
void MainWidget::saveCloudFileSlot(const QString &folderId, const QString &fileName)
{
    m_cloud->saveCloudFile(folderId, fileName);
}
void MainWidget::sharedFolderUploadFileSlot(const QVariant &n) { m_cloud->sharedFolderUploadFile(n); }

void MainWidget::downloadCloudFileSlot(const QString &path, const QVariant &info)
{
    m_cloudFiles->downloadCloudFile(path, info);
}

void MainWidget::openCloudFileSlot(const QVariant &vData)
{
    m_cloudFiles->openCloudFile(vData);
}

void MainWidget::cloudImgeChangeLocalSlot(const QVariantMap &varMap)
{
    m_cloudFiles->cloudImageChangeLocal(varMap);
}

void MainWidget::openTemplateSlot(const QString &first, const QString &second)
{
    m_cloudFiles->openTemplate(first, second);
}

void MainWidget::saveFileToCloud(const CloudSaveRequest &request, int mode)
{
    m_cloudSave->saveFileToCloud(request, mode);
}


int MainWidget::tabIndexOf(const GraphicsScene *scene) const
{
    for (int i = 1; scene && i < m_centerWidget->tabWidget()->count(); ++i)
        if (sceneAt(i) == scene)
            return i;
    return -1;
}

void MainWidget::markCloudSaved(int index, const QString &name, const QString &documentPath)
{
    if (index < m_tabTitles.size())
        m_tabTitles[index] = name;
    if (index - 1 < m_documentPaths.size())
        m_documentPaths[index - 1] = documentPath;
    m_centerWidget->setTabIconType(index, 2);
    m_centerWidget->setTabName(index, name);
    const QList<TabButtonWidget *> buttons = m_centerWidget->tabWidget()->tabButtons();
    if (index <= buttons.size())
        buttons.at(index - 1)->setModified(false);
    if (index != currentTabIndex())
        return;
    refreshFootBar();
    const bool cloudDocument =
        !paperText(currentPaper(), "cloudId").isEmpty() && m_centerWidget->currentTabIconType() == 2;
    setActionStateChanged({{4, false}, {53, cloudDocument}});
}
