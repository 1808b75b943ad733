/*
 * Assembles the editor's main screen (toolbar, left menu, centre area with tabs and side panel,
 * footer) and routes almost all work to helper objects. The helpers are created in createSections
 * before the widgets exist; the tab, action-map, printer and print helpers come after setupUi,
 * because they need the toolbar, footer and centre widget. Most methods are one-line forwards, so
 * behaviour lives in the helpers, and this class mainly wires signals from the toolbar, menus,
 * shortcuts, clipboard, database manager and network server to them. The global mainWidgetInstance
 * marks the first widget built, and only that widget frees the process-wide USB library on
 * destruction. The destructor closes documents before releasing anything their scenes may report
 * to.
 */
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
#include "LabelTabs.h"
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
#include "PrinterBox.h"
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

// Set by the first MainWidget constructed and cleared only by that same widget's destructor; any
// later instance leaves it untouched.
MainWidget *mainWidgetInstance = nullptr;

MainWidget::MainWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName("mainWidget");
    // The helpers are built first and receive only this widget. m_files is used further down by
    // rebuildRecentMenu, so it must exist before that call.
    createSections();
    setupUi();
    // The side panel stays hidden until a property widget is added.
    m_centerWidget->setSidePanelVisible(false);
    if (!mainWidgetInstance)
        mainWidgetInstance = this;
    // These helpers come after setupUi, because setUiObjects needs the toolbar, left menu, file
    // menu button and centre widget that setupUi creates.
    m_tabs = new LabelTabs(this);
    m_actionMaps = new ActionMaps(this);
    m_actionButtonEnable = new ActionButtonEnable(this);
    m_actionButtonEnable->setUiObjects(m_toolBar, m_leftMenu, fileMenuButton(), m_centerWidget);
    // No tab is open yet, so document actions start in their no-document state.
    setNoDocumentActionState();
    // The USB library is loaded by every instance, but the destructor frees it only in the
    // instance that mainWidgetInstance names.
    m_usbLibrary = LoadUsbDevice::getInstance()->loadUsbInterface();
    m_printerBox = new PrinterBox(m_footWidget, this);
    m_print = new PrintEntries(this, m_footWidget);
    // The file-path configuration is read before the recent-files menu is rebuilt.
    IOManager::instance()->readFilePathConfig();
    m_files->rebuildRecentMenu();
    connectChildren();
    createShortcuts();
    // The data-source buttons start in state 0, through DataSourceRecords::setButtonsState.
    databaseButton(0);
    // A click on an icon in the icon picker arms the icon tool.
    connect(&UserLoginDataProc::getInstance(), &UserLoginDataProc::createFontIconSignal, this,
            &MainWidget::fontIconAction_triggered);
    // The call is made only to create the ItemManager singleton at this point; its result is
    // discarded.
    ItemManager::getInstance();
    connectNetworkServer();
    offerOptionsOnFirstStart();
    // The callback signal is routed back to this widget's own slot. Under Qt's default automatic
    // connection, an emit from another thread is queued to this widget's thread.
    connect(this, &MainWidget::copyShareExcelCallbackSignal, this, &MainWidget::copyShareExcelCallbackSlot);
}

void MainWidget::createSections()
{
    m_handOver = new SingleInstanceHandOver(this);
    m_actionStateKeeper = new ActionStates(this);
    m_records = new DataSourceRecords(this);
    m_commands = new CommandDispatch(this);
    m_files = new LocalDocumentFiles(this);
    m_zoom = new ZoomPaperSetup(this);
    m_options = new OptionsLanguage(this);
    m_cloud = new CloudEntries(this);
    m_cloudSave = new CloudSaveSteps(this);
    m_cloudFiles = new CloudFileSteps(this);
}

// Requests from the network server (cloud download, template open, fast print, print preview) and
// shared-folder uploads enter the program here.
void MainWidget::connectNetworkServer()
{
    NetworkServer *server = NetworkServer::getInstance();
    connect(server, &NetworkServer::downloadCloudFileSignal, this, &MainWidget::downloadCloudFileSlot);
    connect(server, &NetworkServer::openTemplateSignal, this, &MainWidget::openTemplateSlot);
    connect(server, &NetworkServer::fastPrintSignal, this, &MainWidget::fastPrintSlot);
    connect(server, &NetworkServer::openPrintPreviewPageSignal, this, &MainWidget::openPrintPreviewPageSlot);
    // Template download failures go straight to CloudFileSteps, without passing through a
    // MainWidget slot.
    connect(server, &NetworkServer::downloadTemplateFailedSignal, m_cloudFiles, &CloudFileSteps::templateFailed);
    connect(&MySharedRequestProc::getInstance(), &MySharedRequestProc::uploadFileSignal, this,
            &MainWidget::sharedFolderUploadFileSlot);
}

void MainWidget::offerOptionsOnFirstStart()
{
    IOManager *settings = IOManager::instance();
    // Any non-empty install flag means this is not the first start, and the options dialog is not
    // offered.
    if (!settings->readInstallFlag().isEmpty())
        return;
    // The dialog is deferred by firstStartOptionsDelayMs, and the timer's context object stops it
    // from firing after this widget is gone. The flag is written at once, so the offer is made
    // only once even if the widget closes before the timer fires.
    QTimer::singleShot(firstStartOptionsDelayMs, this, &MainWidget::action_option_triggered);
    settings->writeInstallFlag();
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
    // 16777215 is Qt's maximum widget size, so with the 90 px minimum the toolbar's height is
    // fixed at 90 px; the footer below is held at 28 px the same way.
    m_toolBar->setMaximumSize(16777215, 90);
    m_toolBar->setStyleSheet(QString());
    topRow->addWidget(m_toolBar);
    m_mainLayout->addLayout(topRow);

    auto *middleRow = new QHBoxLayout;
    middleRow->setSpacing(0);
    // -1 keeps the style's default margin on the right, top and bottom; only the left margin is
    // forced to zero.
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
    // Only the middle row, index 1, takes extra height; the toolbar row and the footer keep their
    // fixed heights.
    m_mainLayout->setStretch(0, 0);
    m_mainLayout->setStretch(1, 3);
    m_mainLayout->setStretch(2, 0);
    // The slots named on_<objectName>_<signal> are bound here, so they depend on the object names
    // set above.
    QMetaObject::connectSlotsByName(this);
}

FileMenuButton *MainWidget::fileMenuButton() const
{
    // Null while there is no toolbar; connectChildren skips the file-menu wiring in that case.
    return m_toolBar ? m_toolBar->getFileMenuButton() : nullptr;
}

void MainWidget::refreshPrinterBox(bool afterChange) { m_printerBox->refresh(afterChange); }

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
    // Closing the current tab from the tab bar runs the same path as Ctrl+W.
    connect(tabs, &CenterTabWidget::currentTabClosedSignal, this, &MainWidget::action_close_triggered);
    // A tab switch goes straight to LabelTabs, which keeps track of the current document.
    connect(tabs, &CenterTabWidget::currentTabChanged, m_tabs, &LabelTabs::tabSwitched);
    connect(m_footWidget, &FootWidget::geometryChangedSignal, this, &MainWidget::geometryChangedSignal);
    // Every clipboard change lets ActionStates re-check whether paste is possible.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &MainWidget::clipboardDataChangedSlot);
}

void MainWidget::createShortcuts()
{
    using Slot = void (MainWidget::*)();
    // Each entry pairs a key sequence, parsed from Latin-1 text, with the slot it triggers; adding
    // a shortcut needs only a new row here.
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
        // WindowShortcut fires whenever this widget's top-level window is active, not only when
        // the widget has focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, entry.second);
    }
}

MainWidget::~MainWidget()
{
    // The documents go before the objects their scenes report to. Closing
    // tabs now must not make another tab current, nor a selection refresh the
    // property panel: the window around them is already being taken down.
    m_tabs->closeAllForTeardown();
    // The open-document records are cleared only after every tab is closed, so no closing tab
    // looks up a record that is already gone.
    m_openDocuments->clear();
    // Only the program's own window lets the USB library go: it is bound once
    // per process.
    if (m_usbLibrary && mainWidgetInstance == this) {
        // The exit flag is set before the library is freed, and releaseBeforeExit below sets it
        // again.
        LoadUsbDevice::getInstance()->setExitFlag();
        LoadUsbDevice::getInstance()->freeUsbDevice(m_usbLibrary);
        m_usbLibrary = nullptr;
    }
    // The single-instance hand-over is released here. The DatabaseManager singleton is then
    // destroyed by every MainWidget destructor, whether or not it is the primary instance.
    releaseBeforeExit();
    DatabaseManager::destroyInstance();
    if (mainWidgetInstance == this)
        mainWidgetInstance = nullptr;
}

// ---- Single-instance hand-over ---------------------------------------------

QString MainWidget::sharedMemoryNativeKey() { return SingleInstanceHandOver::sharedMemoryNativeKey(); }
// The static forwards need no MainWidget; the others act on this widget's own hand-over object.
bool MainWidget::isAnotherInstanceRunning() { return SingleInstanceHandOver::isAnotherInstanceRunning(); }
bool MainWidget::initSharedMemory() { return m_handOver->initSharedMemory(); }
bool MainWidget::writeSharedMemory(const QString &path) { return m_handOver->writeSharedMemory(path); }
bool MainWidget::isSharedMemoryCreator() const { return m_handOver->isCreator(); }
void MainWidget::readSharedMemorySlot() { m_handOver->readSharedMemory(); }
void MainWidget::startOpenArgumentsTimer() { m_handOver->startOpenArgumentsTimer(); }
void MainWidget::openArgumentFiles() { m_handOver->openArgumentFiles(); }

// ---- Document tabs -------------------------------------------------------

GraphicsView *MainWidget::viewAt(int index) const { return m_tabs->viewAt(index); }
GraphicsScene *MainWidget::sceneAt(int index) const { return m_tabs->sceneAt(index); }
QList<GraphicsScene *> MainWidget::labelScenes() const { return m_tabs->labelScenes(); }
PaperItem *MainWidget::currentPaper() const { return m_tabs->currentPaper(); }
int MainWidget::currentTabIndex() const { return m_tabs->currentIndex(); }
QString MainWidget::currentTabTitle() const { return m_tabs->currentTitle(); }
bool MainWidget::isTabModified(int index) const { return m_tabs->isModified(index); }
QStringList MainWidget::tabTitles() const { return m_tabs->titles(); }
QStringList MainWidget::documentPaths() const { return m_tabs->paths(); }
QString MainWidget::currentDocumentName() const { return m_tabs->currentDocumentName(); }
int MainWidget::tabIndexOf(const GraphicsScene *scene) const { return m_tabs->indexOf(scene); }
GraphicsView *MainWidget::createLabelTab(const PaperProperty &property) { return m_tabs->createNewLabelTab(property); }
// opened, kind, cloudId and fatherId are passed to LabelTabs unchanged; this widget does not read
// them.
GraphicsScene *MainWidget::createLabelTab(bool opened, PaperProperty paper, int kind, QString name,
                                          const QString &cloudId, const QString &fatherId)
{
    return m_tabs->createLabelTab(opened, paper, kind, name, cloudId, fatherId);
}
void MainWidget::tabWidget_currentChanged(int index) { m_tabs->currentChanged(index); }
void MainWidget::showLabelTabByPath(const QString &path) { m_tabs->showByPath(path); }
void MainWidget::action_close_triggered() { m_tabs->closeCurrent(); }
void MainWidget::closeLabelTab(int index) { m_tabs->closeTab(index); }
void MainWidget::closeAllLabelTabs() { m_tabs->closeAll(); }
QPointF MainWidget::mapGlobalToScene(const QPoint &globalPos) const { return m_tabs->mapGlobalToScene(globalPos); }
bool MainWidget::isOverCurrentView(const QPoint &pos) const { return m_tabs->isOverCurrentView(pos); }
bool MainWidget::isPathOpen(const QString &path) const { return m_tabs->isPathOpen(path); }
void MainWidget::refreshFootBar() { m_tabs->refreshFootBar(); }
void MainWidget::updateLabelSizeInfo(const QString &name, double widthMm, double heightMm)
{
    m_tabs->updateLabelSizeInfo(name, widthMm, heightMm);
}

// ---- Exit -----------------------------------------------------------------

bool MainWidget::action_exit_triggered(bool windowVisible)
{
    // The checks short-circuit in order: a print that must not be stopped, then the prompts for
    // modified tabs, then visibility. A hidden window therefore still goes through the
    // modified-tab prompts but returns false. Only a dialog result of 1 confirms the exit.
    if (!m_print->mayStopPrinting() || !m_tabs->closeModifiedAsking() || !windowVisible)
        return false;
    return showMessage(tr("Confirm to exit Tessra software?"), kWarningConfirmCancel) == 1;
}

void MainWidget::releaseBeforeExit()
{
    // The destructor also calls this, so it may run more than once; the exit flag is set on every
    // run.
    LoadUsbDevice::getInstance()->setExitFlag();
    m_handOver->release();
}

// ---- Open documents -------------------------------------------------------

bool MainWidget::isDocumentOpen(const QString &idOrName) const { return m_openDocuments->isDocumentOpen(idOrName); }
// The key is either a cloud id or a file name, as the parameter's name suggests; OpenDocuments
// keeps the mapping.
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
    // Only the most recent panel is remembered; the centre widget decides how to show it.
    m_propertyWidget = panel;
    m_centerWidget->setPropertyWidget(panel);
}

void MainWidget::removePropertyWidget(QWidget *panel)
{
    // The stored pointer is cleared only when the panel being removed is the one remembered, yet
    // the centre widget is told to remove it in every case.
    if (m_propertyWidget == panel)
        m_propertyWidget = nullptr;
    m_centerWidget->removePropertyWidget(panel);
}

// ---- Command dispatch -----------------------------------------------------

int MainWidget::nextBarcodeType() { return CommandDispatch::nextBarcodeType(); }
int MainWidget::nextQRCodeType() { return CommandDispatch::nextQRCodeType(); }
// The last scene operation and whether it ran are kept by CommandDispatch; this widget only
// reports them.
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
    // The SelectionBatch lives until the function returns, so it spans every receiver of
    // cancelItemSelected.
    const SelectionBatch batch;
    emit cancelItemSelected();
}

// ---- Local document files -------------------------------------------------

NewFileBuild *MainWidget::newFileBuild() const { return m_files->newFileBuild(); }
void MainWidget::createNewFileBuild() { m_files->createNewFileBuild(); }
void MainWidget::action_new_triggered() { m_files->newLabel(); }
void MainWidget::newLabelToolButtonClickedSlot(PaperProperty paper) { m_files->createNewLabel(paper); }
// The document open and the background-image open share openLocalFile and differ only in the type
// code.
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
// sender() is the object whose signal called this slot, and nullptr for a direct call;
// LocalDocumentFiles::save receives it as is.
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
// Save-as from the menu and saveLocalFileSlot take the same path, each passing its own sender.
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
// The value and range changes of both scroll bars feed the same two zoom handlers; the values
// themselves are not passed on.
void MainWidget::horizontalScrollBarValueChangedSlot(int) { m_zoom->scrollValueChanged(); }
void MainWidget::verticalScrollBarValueChangedSlot(int) { m_zoom->scrollValueChanged(); }
void MainWidget::horizontalScrollBarRangeChangedSlot(int, int) { m_zoom->scrollRangeChanged(); }
void MainWidget::verticalScrollBarRangeChangedSlot(int, int) { m_zoom->scrollRangeChanged(); }

// ---- Options and language -------------------------------------------------

void MainWidget::action_option_triggered() { m_options->openOptions(); }
void MainWidget::optionDialogSaveSlot(QMap<QString, int> values) { m_options->saveOptions(values); }
void MainWidget::changeEvent(QEvent *event)
{
    // The options helper reacts to a language change before the base handler runs.
    if (event->type() == QEvent::LanguageChange)
        m_options->languageChanged();
    QWidget::changeEvent(event);
}
void MainWidget::customValueChangedSlot(const char *key, const QVariant &value)
{
    m_options->customValueChanged(key, value);
}
void MainWidget::quicklyNewLabelSlot(const QVariant &data) { m_options->quicklyNewLabel(data); }
// The dialog's result is returned to the caller unchanged.
int MainWidget::promptRestartSlot() { return m_options->promptRestart(); }

// ---- Data source and records ----------------------------------------------

DataBaseManagement *MainWidget::databaseDialog() const { return m_records->databaseDialog(); }
void MainWidget::createDatabaseDialog() { m_records->createDatabaseDialog(); }
// The clock is moved into DataSourceRecords, and this widget keeps no copy.
void MainWidget::setClock(std::function<qint64()> clock) { m_records->setClock(std::move(clock)); }
void MainWidget::databaseSlot() { m_records->showDatabaseDialog(); }
void MainWidget::dataBaseChooseFileSlot() { m_records->chooseFile(); }
void MainWidget::databaseUpdate() { m_records->refresh(); }
void MainWidget::databaseButton(int state) { m_records->setButtonsState(state); }
// The second argument is not used; only the data source id is forwarded.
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
// The first argument is ignored; the reply code and data go to DataSourceRecords.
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
// Static forward: fast-print data belongs to PrintEntries as a whole, not to one window.
void MainWidget::releaseFastPrintData() { PrintEntries::releaseFastPrintData(); }
void MainWidget::printRecord(int count) { m_print->printRecord(count); }

// ---- Cloud entries --------------------------------------------------------

int MainWidget::getFileDetail(const QString &id, int fileType) { return m_cloud->getFileDetail(id, fileType); }
QList<QPair<QString, int>> MainWidget::fileDetailRequests() const { return m_cloud->fileDetailRequests(); }
SaveOpenCloudDocumentDialog *MainWidget::saveOpenCloudDialog() const { return m_cloud->saveOpenCloudDialog(); }
void MainWidget::showSaveOpenDialog(const QVariant &param) { m_cloud->showSaveOpenDialog(param); }
void MainWidget::checkAuthoritySlot() { m_cloud->checkAuthority(); }
void MainWidget::tipOpenSlot() { m_cloud->tipOpen(); }
// As with local saves, the emitting object is passed on so the cloud helper can tell who asked.
void MainWidget::action_saveascloud_triggered() { m_cloud->saveAsCloud(sender()); }
void MainWidget::action_exportFile_triggered() { m_cloud->exportFile(); }
void MainWidget::saveCloudFileSlot(const QString &folderId, const QString &fileName)
{
    m_cloud->saveCloudFile(folderId, fileName);
}
void MainWidget::sharedFolderUploadFileSlot(const QVariant &n) { m_cloud->sharedFolderUploadFile(n); }

// Cloud downloads, file opens, image swaps and templates go to CloudFileSteps; saving to the cloud
// goes to CloudSaveSteps below.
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

// The request and mode are passed to CloudSaveSteps unchanged.
void MainWidget::saveFileToCloud(const CloudSaveRequest &request, int mode)
{
    m_cloudSave->saveFileToCloud(request, mode);
}

