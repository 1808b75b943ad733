#include "MainWidget.h"

#include "ABoutWidget.h"
#include "ActionButtonEnable.h"
#include "ActionMaps.h"
#include "AppWindows.h"
#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "CloudFileSteps.h"
#include "CloudRequestFrame.h"
#include "CloudSaveSteps.h"
#include "CommonHelpers.h"
#include "DataBaseManagement.h"
#include "DataController.h"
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
#include "LoadUsbDevice.h"
#include "Log.h"
#include "LoginPromptRequestProc.h"
#include "MessageWidget.h"
#include "MySharedRequestProc.h"
#include "NetworkServer.h"
#include "NewFileBuild.h"
#include "OptionManager.h"
#include "OptionsDialog.h"
#include "PaperItem.h"
#include "PaperPropertyUndoCommand.h"
#include "PaperText.h"
#include "PaperRotateUndoCommand.h"
#include "PathHelpers.h"
#include "PrintDialogWiring.h"
#include "PrintManagement.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "PrinterManager.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "SelectionBatch.h"
#include "SerialNumber.h"
#include "StartupSupport.h"
#include "TabButtonWidget.h"
#include "ToolBar.h"
#include "UnitConversion.h"
#include "UrlCoding.h"
#include "UserLoginDataProc.h"
#include "UserSegment.h"
#include "WndManager.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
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
#include <QThread>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace {

// Scene operations are called when the scene has them, whatever their kind
// (slot or plain method); a scene without one answers false and nothing runs.
#define TESSRA_SCENE_OPERATION(name)                                                                          \
    template <typename Scene, typename... Args>                                                              \
    auto name##Call(Scene *scene, int, Args... args)->decltype(scene->name(args...), bool())                 \
    {                                                                                                         \
        scene->name(args...);                                                                                 \
        return true;                                                                                          \
    }                                                                                                         \
    template <typename Scene, typename... Args>                                                              \
    bool name##Call(Scene *, long, Args...)                                                                   \
    {                                                                                                         \
        return false;                                                                                         \
    }

TESSRA_SCENE_OPERATION(topAlignment)
TESSRA_SCENE_OPERATION(bottomAlignment)
TESSRA_SCENE_OPERATION(leftAlignment)
TESSRA_SCENE_OPERATION(rightAlignment)
TESSRA_SCENE_OPERATION(horCenterAlignment)
TESSRA_SCENE_OPERATION(verCenterAlignment)
TESSRA_SCENE_OPERATION(horSameSize)
TESSRA_SCENE_OPERATION(verSameSize)
TESSRA_SCENE_OPERATION(moveTopLevel)
TESSRA_SCENE_OPERATION(moveLastLevel)
TESSRA_SCENE_OPERATION(moveNextLevel)
TESSRA_SCENE_OPERATION(moveBottomLevel)
TESSRA_SCENE_OPERATION(rotateSelectedItems)
TESSRA_SCENE_OPERATION(groupItems)
TESSRA_SCENE_OPERATION(unGroupItems)
TESSRA_SCENE_OPERATION(lockItems)
TESSRA_SCENE_OPERATION(fontBoldToggle)
TESSRA_SCENE_OPERATION(fontItalicToggle)
TESSRA_SCENE_OPERATION(fontUnderlineToggle)
TESSRA_SCENE_OPERATION(fontStrikeoutToggle)
TESSRA_SCENE_OPERATION(blackgroundToggle)
TESSRA_SCENE_OPERATION(copyItems)
TESSRA_SCENE_OPERATION(cutItems)
TESSRA_SCENE_OPERATION(pasteItems)
TESSRA_SCENE_OPERATION(deleteItems)
TESSRA_SCENE_OPERATION(setZoomFactor)
TESSRA_SCENE_OPERATION(resizeSlot)

#undef TESSRA_SCENE_OPERATION

bool isLabelDocument(const QString &path)
{
    return path.toLower().contains(".tsr");
}

constexpr double kLowestFitZoom = 0.4;
constexpr double kZoomStep = 1.25;
constexpr double kHighestZoom = 20;
constexpr int kTabMargin = 100;
constexpr int kSidePanelWidth = 310;
constexpr int kRecentMenuWidth = 310;
constexpr int kFastPrintAuthority = 10000;

// Message kinds of the program's message box.
constexpr int kWarningConfirm = 0;
constexpr int kErrorConfirm = 1;
constexpr int kWarningConfirmCancel = 3;
constexpr int kPromptYesNoCancel = 8;

const char *const kDocumentFilter = "tsrfile(*.tsr)";
const char *const kImageFilter = "PNGFiles(*.bmp *.gif *.pcx *.tga *.jpg *.tif *.png *.wmf);";
const char *const kBackgroundFilter = "PNGFiles(*.jpg *.png);";

int g_nextBarcodeType = 20;
int g_nextQRCodeType = 58;

int showMessage(const QString &text, int kind)
{
    return MessageWidget::instance()->showMessage(text, kind);
}

bool isSegmentItem(const QGraphicsObject *object)
{
    const int type = object ? object->property("itemtype").toInt() : 0;
    return type == 5 || type == 7 || type == 8;
}

OpenDocumentInfo *localDocumentRecord(const QString &path, const QString &name)
{
    auto *record = new OpenDocumentInfo;
    record->filePath = path;
    record->name = name;
    return record;
}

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

MainWidget *mainWidgetInstance = nullptr;

int MainWidget::nextBarcodeType()
{
    return g_nextBarcodeType;
}

int MainWidget::nextQRCodeType()
{
    return g_nextQRCodeType;
}

MainWidget::MainWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName("mainWidget");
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
    m_printWiring = new PrintDialogWiring(this, m_footWidget);

    IOManager *settings = IOManager::instance();
    settings->readFilePathConfig();
    rebuildRecentMenu();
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
    qDeleteAll(m_openDocuments);
    m_openDocuments.clear();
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

QString MainWidget::sharedMemoryNativeKey()
{
    return UserSegment::nativeKey(sharedMemoryKey);
}

bool MainWidget::isAnotherInstanceRunning()
{
    const QString key = sharedMemoryNativeKey();
    if (key.isEmpty() || !UserSegment::isOwnSegment(key))
        return false;
    QSharedMemory probe;
    probe.setNativeKey(key);
    if (!probe.attach())
        return false;
    // Detaching as the last user removes a segment whose creator crashed.
    probe.detach();
    if (!probe.attach())
        return false;
    probe.detach();
    return true;
}

bool MainWidget::attachOwnSegment(const QString &key)
{
    if (!m_sharedMemory->attach(QSharedMemory::ReadWrite))
        return false;
    if (UserSegment::isOwnSegment(key))
        return true;
    m_sharedMemory->detach();
    LOG_ERROR("the single-instance segment %s is not this user's; running alone", key.toUtf8().constData());
    return false;
}

bool MainWidget::initSharedMemory()
{
    const QString key = sharedMemoryNativeKey();
    bool anotherRuns = false;
    if (m_sharedMemory && m_sharedMemory->isAttached()) {
        // Still holding the segment: an exit was refused before the close path let it go.
    } else if (key.isEmpty()) {
        LOG_ERROR("%s", "no private folder for the single-instance segment; running alone");
    } else {
        // A segment object that was detached once cannot create again (its
        // lock keeps a stale key), so every start of the hand-over takes a new one.
        m_sharedMemory = std::make_unique<QSharedMemory>();
        m_sharedMemory->setNativeKey(key);
        if (isAnotherInstanceRunning() && attachOwnSegment(key)) {
            anotherRuns = true;
        } else if (!UserSegment::isOwnSegment(key) && m_sharedMemory->create(sharedMemorySize)) {
            m_isCreator = true;
            platform::NamedLock::Guard guard(m_segmentLock, segmentLockMs);
            if (guard.owns() && m_sharedMemory->data() && m_sharedMemory->size() > 0)
                std::memset(m_sharedMemory->data(), 0, static_cast<size_t>(m_sharedMemory->size()));
        } else if (!m_sharedMemory->isAttached()) {
            LOG_ERROR("the single-instance segment %s is taken; running alone", key.toUtf8().constData());
        }
    }
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        connect(m_pollTimer, SIGNAL(timeout()), this, SLOT(readSharedMemorySlot()));
    }
    m_pollTimer->start(pollIntervalMs);
    return anotherRuns;
}

bool MainWidget::writeSharedMemory(const QString &path)
{
    if (path.isEmpty()) {
        LOG_ERROR("NULL == data");
        return false;
    }
    const int size = m_sharedMemory && m_sharedMemory->isAttached() ? m_sharedMemory->size() : 0;
    if (size <= 0 || m_isCreator)
        return false;
    const QByteArray bytes = path.toUtf8();
    if (bytes.size() + 1 > size) {
        LOG_ERROR("path too long to hand over: %d bytes", bytes.size());
        return false;
    }
    // The first instance may be busy, or gone while its segment lives on.
    const QDeadlineTimer deadline(handOverTimeoutMs);
    while (!deadline.hasExpired()) {
        if (placeInSegment(bytes)) {
            LOG_TRACE("path = %s", bytes.constData());
            return true;
        }
        QThread::msleep(handOverStepMs);
    }
    LOG_ERROR("the running instance did not take %s in time", bytes.constData());
    return false;
}

bool MainWidget::placeInSegment(const QByteArray &bytes)
{
    platform::NamedLock::Guard guard(m_segmentLock, segmentLockMs);
    auto *data = static_cast<char *>(m_sharedMemory->data());
    // The reader leaves the segment all zero once it has taken a path.
    if (!guard.owns() || data[0] != '\0')
        return false;
    std::memcpy(data, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

void MainWidget::readSharedMemorySlot()
{
    const int size = m_sharedMemory && m_sharedMemory->isAttached() ? m_sharedMemory->size() : 0;
    if (size <= 0 || !m_isCreator)
        return;
    QByteArray bytes;
    {
        // A short wait: the poll runs on the GUI thread and comes again soon.
        platform::NamedLock::Guard guard(m_segmentLock, pollIntervalMs);
        if (!guard.owns())
            return;
        auto *data = static_cast<char *>(m_sharedMemory->data());
        bytes = QByteArray(data, static_cast<int>(strnlen(data, static_cast<size_t>(size))));
        std::memset(data, 0, static_cast<size_t>(size));
    }
    if (bytes.isEmpty())
        return;
    QString path = QString::fromUtf8(bytes);
    path.replace('\\', '/');
    if (!isLabelDocument(path))
        return;
    LOG_TRACE("byteArr = %s, filename = %s", bytes.constData(), path.toUtf8().constData());
    // The window comes forward first; the document opens after the poll
    // returns, since a message of the open runs its own event loop, in which
    // the poll must go on taking paths.
    emit showHostwidgetSignal();
    QTimer::singleShot(0, this, [this, path] { openFile(path, QString(), false); });
}

void MainWidget::startOpenArgumentsTimer()
{
    if (!m_argumentsTimer) {
        m_argumentsTimer = new QTimer(this);
        connect(m_argumentsTimer, SIGNAL(timeout()), this, SLOT(openArgumentFiles()));
    }
    m_argumentsTimer->start(pollIntervalMs);
}

void MainWidget::openArgumentFiles()
{
    if (auto *timer = qobject_cast<QTimer *>(sender()))
        timer->stop();
    const QStringList arguments = startArguments();
    bool handedOver = false;
    for (int i = 1; i < arguments.size(); ++i) {
        if (!fileExists(arguments.at(i)))
            continue;
        QString path = arguments.at(i);
        path.replace('\\', '/');
        if (!isLabelDocument(path))
            continue;
        if (writeSharedMemory(path))
            handedOver = true;
        else
            openFile(path, QString(), false);
    }
    // Once, after every path: the window closes on the first.
    if (handedOver)
        emit exitSignal();
}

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
    if (m_sharedMemory && m_sharedMemory->isAttached())
        m_sharedMemory->detach();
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

bool MainWidget::isDocumentOpen(const QString &idOrName) const
{
    for (auto entry = m_openDocuments.cbegin(); entry != m_openDocuments.cend(); ++entry)
        if (entry.key() == idOrName || (entry.value() && entry.value()->filePath == idOrName))
            return true;
    return false;
}

bool MainWidget::addOpenDocument(const QString &idOrName, OpenDocumentInfo *info)
{
    if (isDocumentOpen(idOrName))
        return false;
    m_openDocuments.insert(idOrName, info);
    return true;
}

OpenDocumentInfo *MainWidget::getOpenDocumentInfo(const QString &idOrName) const
{
    if (!isDocumentOpen(idOrName)) {
        LOG_TRACE("idOrName = %s", qUtf8Printable(idOrName));
        return nullptr;
    }
    return m_openDocuments.value(idOrName);
}

bool MainWidget::removeDocumentInfo(const QString &idOrName)
{
    if (!isDocumentOpen(idOrName)) {
        LOG_TRACE("idOrName = %s", qUtf8Printable(idOrName));
        return false;
    }
    delete m_openDocuments.value(idOrName);
    m_openDocuments.remove(idOrName);
    return true;
}

bool MainWidget::isPathOpen(const QString &path) const
{
    return m_documentPaths.contains(path);
}

// ---- Action states --------------------------------------------------------

void MainWidget::setActionStateChanged(const QMap<int, QVariant> &map)
{
    for (auto state = map.cbegin(); state != map.cend(); ++state)
        m_actionStates.insert(state.key(), state.value());
    m_actionButtonEnable->setStateChanged(map, false);
}

void MainWidget::setNoDocumentActionState()
{
    setActionStateChanged(m_actionMaps->getActionMap(0));
}

void MainWidget::updateDocumentActionState(bool modified)
{
    QMap<int, QVariant> map = m_actionMaps->getActionMap(1);
    map.insert(4, modified);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (GraphicsScene *scene = GraphicsScene::currentScene();
        scene && data && data->hasFormat(QStringLiteral("application/itemData"))) {
        map.insert(4103, true);
        scene->setPasteAvailable(true);
    }
    setActionStateChanged(map);
}

void MainWidget::updateSelectionActionState(const QList<QGraphicsItem *> &selected)
{
    const int state = selected.isEmpty() ? 2 : selected.size() == 1 ? 3 : 4;
    QMap<int, QVariant> map = m_actionMaps->getActionMap(state);
    if (state != 2)
        for (const QGraphicsItem *item : selected)
            if (const QGraphicsObject *object = item->toGraphicsObject();
                object && object->property("itemtype").toInt() == 5)
                map.insert(8203, true);
    setActionStateChanged(map);
}

void MainWidget::canUndoSlot(bool canUndo)
{
    setActionStateChanged({{4098, canUndo}});
}

void MainWidget::canRedoSlot(bool canRedo)
{
    setActionStateChanged({{4099, canRedo}});
}

void MainWidget::clipboardDataChangedSlot()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    setActionStateChanged({{4103, true}});
    scene->setPasteAvailable(true);
}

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

namespace {


using Command = void (*)(MainWidget &);

struct NamedCommand
{
    const char *objectName;
    Command run;
};

struct CodedCommand
{
    int code;
    Command run;
};

const NamedCommand toolBarCommands[] = {
    {"newFileBtn", [](MainWidget &w) { w.action_new_triggered(); }},
    {"openFileBtn", [](MainWidget &w) { w.openLocalFileSlot(1); }},
    {"saveBtn", [](MainWidget &w) { w.action_save_triggered(); }},
    {"printBtn", [](MainWidget &w) { w.multiPrint(); }},
    {"cutBtn", [](MainWidget &w) { w.action_cut_triggered(); }},
    {"copyBtn", [](MainWidget &w) { w.action_copy_triggered(); }},
    {"pasteBtn", [](MainWidget &w) { w.action_paste_triggered(false); }},
    {"delBtn", [](MainWidget &w) { w.action_del_triggered(); }},
    {"undoBtn", [](MainWidget &w) { w.action_undo_triggered(); }},
    {"redoBtn", [](MainWidget &w) { w.action_redo_triggered(); }},
    {"labelSizeBtn", [](MainWidget &w) { w.action_papersettings_triggered(); }},
    {"labelRotateBtn", [](MainWidget &w) { w.action_paperrotate_triggered(); }},
    {"zoomInBtn", [](MainWidget &w) { w.action_zoomin_triggered(); }},
    {"zoomOutBtn", [](MainWidget &w) { w.action_zoomout_triggered(); }},
    {"fitWindowBtn", [](MainWidget &w) { w.action_zoomfit_triggered(); }},
    {"frontBtn", [](MainWidget &w) { w.previousRecord(); }},
    {"firstBtn", [](MainWidget &w) { w.firstRecord(); }},
    {"updateBtn", [](MainWidget &w) { w.databaseUpdate(); }},
    {"nextBtn", [](MainWidget &w) { w.nextRecord(); }},
    {"lastBtn", [](MainWidget &w) { w.lastRecord(); }},
    {"dataBaseBtn", [](MainWidget &w) { w.databaseSlot(); }},
};

const CodedCommand fileMenuCommands[] = {
    {2, [](MainWidget &w) { w.action_new_triggered(); }},
    {3, [](MainWidget &w) { w.openLocalFileSlot(1); }},
    {4, [](MainWidget &w) { w.action_save_triggered(); }},
    {5, [](MainWidget &w) { w.action_saveas_triggered(); }},
    {7, [](MainWidget &w) { w.action_saveasjpg_triggered(); }},
    {8, [](MainWidget &w) { w.action_saveaspng_triggered(); }},
    {9, [](MainWidget &w) { w.action_saveaspdf_triggered(); }},
    {14, [](MainWidget &w) { w.multiPrint(); }},
    {15, [](MainWidget &w) { w.action_papersettings_triggered(); }},
    {16, [](MainWidget &w) { w.action_option_triggered(); }},
    {18,
     [](MainWidget &w) {
         emit w.subWebSignal(1);
         emit w.tabIndexChangedSignal(0);
     }},
    {19, [](MainWidget &w) { emit w.checkVersionUpdateSignal(); }},
    {20, [](MainWidget &w) { w.action_aboutTessra_triggered(); }},
    {21, [](MainWidget &w) { emit w.exitSignal(); }},
    {51, [](MainWidget &w) { w.action_saveascloud_triggered(); }},
    {52, [](MainWidget &w) { w.action_exportFile_triggered(); }},
};

// Barcode symbologies and code types of the column's fixed entries.
constexpr int kCode39 = 8;
constexpr int kEan13 = 13;
constexpr int kCode128 = 20;
constexpr int kPdf417 = 55;
constexpr int kHanXin = 116;
constexpr int kDataMatrix = 71;
constexpr int kQRCode = 58;

const CodedCommand leftMenuCommands[] = {
    {26, [](MainWidget &w) { w.action_alileft_triggered(); }},
    {27, [](MainWidget &w) { w.action_aliright_triggered(); }},
    {28, [](MainWidget &w) { w.action_alitop_triggered(); }},
    {29, [](MainWidget &w) { w.action_alibottom_triggered(); }},
    {30, [](MainWidget &w) { w.action_vercenter_triggered(); }},
    {31, [](MainWidget &w) { w.action_horcenter_triggered(); }},
    {32, [](MainWidget &w) { w.action_versame_triggered(); }},
    {33, [](MainWidget &w) { w.action_horsame_triggered(); }},
    {34, [](MainWidget &w) { w.action_rotation90_triggered(); }},
    {35, [](MainWidget &w) { w.action_rotation180_triggered(); }},
    {36, [](MainWidget &w) { w.action_rotation270_triggered(); }},
    {37, [](MainWidget &w) { w.action_movelast_triggered(); }},
    {38, [](MainWidget &w) { w.action_movenext_triggered(); }},
    {39, [](MainWidget &w) { w.action_movetop_triggered(); }},
    {40, [](MainWidget &w) { w.action_movebottom_triggered(); }},
    {41, [](MainWidget &w) { w.barCodeAction_triggered(kCode39); }},
    {42, [](MainWidget &w) { w.barCodeAction_triggered(kEan13); }},
    {43,
     [](MainWidget &w) {
         auto *picker = new DlgMoreType(&w);
         picker->setAttribute(Qt::WA_DeleteOnClose);
         QObject::connect(picker, &DlgMoreType::currentCode, &w, &MainWidget::barCodeAction_triggered);
         picker->open();
     }},
    {44, [](MainWidget &w) { w.QRCodeAction_triggered(kPdf417); }},
    {45, [](MainWidget &w) { w.QRCodeAction_triggered(kHanXin); }},
    {46, [](MainWidget &w) { w.QRCodeAction_triggered(kDataMatrix); }},
    {47, [](MainWidget &w) { w.ellipseAction_triggered(); }},
    {48, [](MainWidget &w) { w.triangleAction_triggered(); }},
    {8194, [](MainWidget &w) { w.richTextAction_triggered(); }},
    {8195, [](MainWidget &w) { w.textAction_triggered(); }},
    {8196, [](MainWidget &w) { w.barCodeAction_triggered(kCode128); }},
    {8197, [](MainWidget &w) { w.QRCodeAction_triggered(kQRCode); }},
    {8198, [](MainWidget &w) { w.openLocalFileSlot(3); }},
    {8199, [](MainWidget &w) { w.lineAction_triggered(); }},
    {8200, [](MainWidget &w) { w.rectAction_triggered(); }},
    {8201, [](MainWidget &w) { w.fontIconAction_triggered(); }},
    {8202, [](MainWidget &w) { w.tableAction_triggered(); }},
    {8203, [](MainWidget &w) { w.action_blackground_triggered(); }},
};

template <typename Table, typename Key, typename Match>
bool runFirst(const Table &table, const Key &key, MainWidget &window, Match matches)
{
    for (const auto &row : table)
        if (matches(row, key)) {
            row.run(window);
            return true;
        }
    return false;
}

} // namespace

void MainWidget::onToolButttonTriggered(const QString &objectName)
{
    runFirst(toolBarCommands, objectName, *this,
             [](const NamedCommand &row, const QString &name) { return name == QLatin1String(row.objectName); });
}

void MainWidget::onFileMenuActionTriggereds(int code)
{
    runFirst(fileMenuCommands, code, *this, [](const CodedCommand &row, int value) { return row.code == value; });
}

void MainWidget::onLeftMenuTriggered(int code)
{
    runFirst(leftMenuCommands, code, *this, [](const CodedCommand &row, int value) { return row.code == value; });
}

bool MainWidget::runSceneOperation(const QString &name, const std::function<bool(GraphicsScene *)> &operation)
{
    m_lastSceneOperation = name;
    m_lastSceneOperationRan = false;
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return false;
    {
        // However many items the operation selects, moves or takes out, the
        // panel and the action states follow it once.
        const SelectionBatch batch;
        m_lastSceneOperationRan = operation(scene);
    }
    if (!m_lastSceneOperationRan)
        LOG_TRACE("the scene has no %s", qUtf8Printable(name));
    return true;
}

void MainWidget::armItemCreation(int itemType, int cursorIndex)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    scene->setOperateMode(GraphicsScene::CreateMode);
    scene->setCreateItemType(itemType);
    // The hot spot at the picture's centre.
    if (QGraphicsView *view = scene->views().value(0))
        view->viewport()->setCursor(QCursor(QPixmap(ImageHelper::instance()->cursorPath(cursorIndex)), -1, -1));
}

void MainWidget::lineAction_triggered()
{
    armItemCreation(1, 4);
}

void MainWidget::rectAction_triggered()
{
    armItemCreation(2, 5);
}

void MainWidget::ellipseAction_triggered()
{
    armItemCreation(3, 6);
}

void MainWidget::triangleAction_triggered()
{
    armItemCreation(4, 7);
}

void MainWidget::textAction_triggered()
{
    armItemCreation(5, 0);
}

void MainWidget::imageAction_triggered()
{
    openLocalFileSlot(3);
}

void MainWidget::barCodeAction_triggered(int type)
{
    if (!GraphicsScene::currentScene())
        return;
    armItemCreation(7, 1);
    g_nextBarcodeType = type;
}

void MainWidget::QRCodeAction_triggered(int type)
{
    if (!GraphicsScene::currentScene())
        return;
    armItemCreation(8, 2);
    g_nextQRCodeType = type;
}

void MainWidget::richTextAction_triggered()
{
    armItemCreation(9, 8);
}

void MainWidget::fontIconAction_triggered()
{
    armItemCreation(GraphicsScene::FontIconItemType, 9);
}

void MainWidget::tableAction_triggered()
{
    armItemCreation(12, 10);
}

void MainWidget::runAlignment(const SceneOperation &upright, const SceneOperation &turned)
{
    PaperItem *paper = currentPaper();
    // On a turned paper the command acts on the edge the user sees.
    const SceneOperation &chosen = paper && paper->rotate() != 0 ? turned : upright;
    runSceneOperation(chosen.first, chosen.second);
}

namespace {

MainWidget::SceneOperation named(const char *name, bool (*call)(GraphicsScene *))
{
    return {QString::fromLatin1(name), call};
}

} // namespace

#define TESSRA_OPERATION(name) named(#name, [](GraphicsScene *scene) { return name##Call(scene, 0); })

void MainWidget::action_alitop_triggered()
{
    runAlignment(TESSRA_OPERATION(topAlignment), TESSRA_OPERATION(leftAlignment));
}

void MainWidget::action_alibottom_triggered()
{
    runAlignment(TESSRA_OPERATION(bottomAlignment), TESSRA_OPERATION(rightAlignment));
}

void MainWidget::action_alileft_triggered()
{
    runAlignment(TESSRA_OPERATION(leftAlignment), TESSRA_OPERATION(bottomAlignment));
}

void MainWidget::action_aliright_triggered()
{
    runAlignment(TESSRA_OPERATION(rightAlignment), TESSRA_OPERATION(topAlignment));
}

void MainWidget::action_horcenter_triggered()
{
    runAlignment(TESSRA_OPERATION(horCenterAlignment), TESSRA_OPERATION(verCenterAlignment));
}

void MainWidget::action_vercenter_triggered()
{
    runAlignment(TESSRA_OPERATION(verCenterAlignment), TESSRA_OPERATION(horCenterAlignment));
}

void MainWidget::action_horsame_triggered()
{
    runAlignment(TESSRA_OPERATION(horSameSize), TESSRA_OPERATION(verSameSize));
}

void MainWidget::action_versame_triggered()
{
    runAlignment(TESSRA_OPERATION(verSameSize), TESSRA_OPERATION(horSameSize));
}

#undef TESSRA_OPERATION

void MainWidget::action_movetop_triggered()
{
    runSceneOperation(QStringLiteral("moveTopLevel"), [](GraphicsScene *scene) { return moveTopLevelCall(scene, 0); });
}

void MainWidget::action_movelast_triggered()
{
    runSceneOperation(QStringLiteral("moveLastLevel"), [](GraphicsScene *scene) { return moveLastLevelCall(scene, 0); });
}

void MainWidget::action_movenext_triggered()
{
    runSceneOperation(QStringLiteral("moveNextLevel"), [](GraphicsScene *scene) { return moveNextLevelCall(scene, 0); });
}

void MainWidget::action_movebottom_triggered()
{
    runSceneOperation(QStringLiteral("moveBottomLevel"), [](GraphicsScene *scene) { return moveBottomLevelCall(scene, 0); });
}

void MainWidget::action_rotation90_triggered()
{
    runSceneOperation(QStringLiteral("rotateSelectedItems(90)"),
                      [](GraphicsScene *scene) { return rotateSelectedItemsCall(scene, 0, 90); });
}

void MainWidget::action_rotation180_triggered()
{
    runSceneOperation(QStringLiteral("rotateSelectedItems(180)"),
                      [](GraphicsScene *scene) { return rotateSelectedItemsCall(scene, 0, 180); });
}

void MainWidget::action_rotation270_triggered()
{
    runSceneOperation(QStringLiteral("rotateSelectedItems(270)"),
                      [](GraphicsScene *scene) { return rotateSelectedItemsCall(scene, 0, 270); });
}

void MainWidget::action_group_triggered()
{
    runSceneOperation(QStringLiteral("groupItems"), [](GraphicsScene *scene) { return groupItemsCall(scene, 0); });
}

void MainWidget::action_ungroup_triggered()
{
    runSceneOperation(QStringLiteral("unGroupItems"), [](GraphicsScene *scene) { return unGroupItemsCall(scene, 0); });
}

void MainWidget::action_lock_triggered()
{
    runSceneOperation(QStringLiteral("lockItems"), [](GraphicsScene *scene) { return lockItemsCall(scene, 0); });
}

void MainWidget::action_bold_triggered()
{
    runSceneOperation(QStringLiteral("fontBoldToggle"), [](GraphicsScene *scene) { return fontBoldToggleCall(scene, 0); });
}

void MainWidget::action_italic_triggered()
{
    runSceneOperation(QStringLiteral("fontItalicToggle"), [](GraphicsScene *scene) { return fontItalicToggleCall(scene, 0); });
}

void MainWidget::action_underline_triggered()
{
    runSceneOperation(QStringLiteral("fontUnderlineToggle"), [](GraphicsScene *scene) { return fontUnderlineToggleCall(scene, 0); });
}

void MainWidget::action_strickout_triggered()
{
    runSceneOperation(QStringLiteral("fontStrikeoutToggle"), [](GraphicsScene *scene) { return fontStrikeoutToggleCall(scene, 0); });
}

void MainWidget::action_blackground_triggered()
{
    runSceneOperation(QStringLiteral("blackgroundToggle"), [](GraphicsScene *scene) { return blackgroundToggleCall(scene, 0); });
}

void MainWidget::action_copy_triggered()
{
    runSceneOperation(QStringLiteral("copyItems"), [](GraphicsScene *scene) { return copyItemsCall(scene, 0); });
}

void MainWidget::action_cut_triggered()
{
    runSceneOperation(QStringLiteral("cutItems"), [](GraphicsScene *scene) { return cutItemsCall(scene, 0); });
}

void MainWidget::action_paste_triggered(bool isRightMenu)
{
    runSceneOperation(QStringLiteral("pasteItems(%1)").arg(isRightMenu ? "true" : "false"),
                      [isRightMenu](GraphicsScene *scene) { return pasteItemsCall(scene, 0, isRightMenu); });
}

void MainWidget::action_del_triggered()
{
    runSceneOperation(QStringLiteral("deleteItems"), [](GraphicsScene *scene) { return deleteItemsCall(scene, 0); });
}

void MainWidget::action_allselect_triggered()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    // Each item selects itself; the scene shows the whole selection once.
    const SelectionBatch batch;
    emit scene->selectItemSignal();
}

void MainWidget::deselectAllItems()
{
    const SelectionBatch batch;
    emit cancelItemSelected();
}

void MainWidget::action_undo_triggered()
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        scene->undoStack()->undo();
}

void MainWidget::action_redo_triggered()
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        scene->undoStack()->redo();
}

void MainWidget::action_help_triggered()
{
    HelpRequestProc::getInstance().openHelpUrl();
}

void MainWidget::action_versionUpdate_triggered()
{
    emit checkVersionUpdateSignal();
}

void MainWidget::action_aboutTessra_triggered()
{
    auto *about = new ABoutWidget(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setModal(true);
    about->open();
}

// ---- Local document files -------------------------------------------------

void MainWidget::createNewFileBuild()
{
    if (m_newFileBuild)
        return;
    m_newFileBuild = new NewFileBuild(this);
    connect(m_newFileBuild, &NewFileBuild::newLabelToolButtonClickedSignal, this,
            &MainWidget::newLabelToolButtonClickedSlot);
    connect(m_newFileBuild, &NewFileBuild::modifyLabelSignal, this, &MainWidget::modifyLabelToolButtonClickedSlot);
    connect(m_newFileBuild, &NewFileBuild::openBgImgChoose, this, &MainWidget::openBgImgSlot);
}

void MainWidget::action_new_triggered()
{
    createNewFileBuild();
    if (!m_newFileBuild)
        return;
    PaperProperty paper = IOManager::instance()->getPaperProperty();
    m_newFileBuild->setMode(NewFileBuild::NewLabel);
    paper.bgcolor.clear();
    paper.bgurl.clear();
    paper.background.clear();
    paper.printerdpi = PrinterManager::getInstance()->getCurrentPrinterDpi();
    m_newFileBuild->setPaperProperty(paper);
    WndManager::centerOnScreen(m_newFileBuild);
    m_newFileBuild->setModal(true);
    m_newFileBuild->open();
}

void MainWidget::newLabelToolButtonClickedSlot(PaperProperty paper)
{
    IOManager::instance()->setPaperProperty(paper);
    MainWidget *window = mainWidgetInstance ? mainWidgetInstance : this;
    window->createLabelTab(false, paper, 0, QString(), QString(), QString());
    window->m_documentPaths.append(QString());
    emit tabIndexChangedSignal(1);
}

void MainWidget::action_open_triggered()
{
    openLocalFileSlot(1);
}

void MainWidget::openBgImgSlot()
{
    openLocalFileSlot(4);
}

void MainWidget::openLocalFileSlot(int nFileType)
{
    IOManager *io = IOManager::instance();
    switch (nFileType) {
    case 1: {
        const QStringList paths =
            FileChooser::getOpenFileNames(this, tr("Open"), io->openFilePath(), QLatin1String(kDocumentFilter));
        for (const QString &path : paths)
            openFile(path, QString(), false);
        break;
    }
    case 2:
        if (m_databaseDialog)
            m_databaseDialog->chooseDatabaseFile();
        break;
    case 3: {
        if (!GraphicsScene::currentScene())
            return;
        const QString path =
            FileChooser::getOpenFileName(this, tr("Open"), io->defaultImagePath(), QLatin1String(kImageFilter));
        if (path.isEmpty())
            return;
        io->writeDefaultImagePath(path);
        // A picture that does not read would be an empty box on the label.
        const QString problem = ImageItem::unreadablePictureReason(path);
        if (!problem.isEmpty()) {
            showMessage(problem, kWarningConfirm);
            return;
        }
        armItemCreation(6, 3);
        break;
    }
    case 4: {
        const QString path = FileChooser::getOpenFileName(this, tr("Open"), io->defaultImagePath(),
                                                          QLatin1String(kBackgroundFilter));
        // Backgrounds are pictures: the next picture dialog starts beside this one.
        if (!path.isEmpty())
            io->writeDefaultImagePath(path);
        if (!path.isEmpty() && m_newFileBuild && m_newFileBuild->isVisible())
            m_newFileBuild->loadBackgroundImage(path, QString());
        break;
    }
    default:
        break;
    }
}

void MainWidget::openFile(const QString &givenPath, const QString &fileName, bool printNow)
{
    LOG_TRACE("open %s", qUtf8Printable(givenPath));
    if (!givenPath.isEmpty() && !fileExists(givenPath)) {
        LOG_ERROR("No file. filePath = %s, fileName = %s", qUtf8Printable(givenPath), qUtf8Printable(fileName));
        showMessage(tr("File does not exist or path error!"), kWarningConfirm);
        return;
    }
    if (givenPath.isEmpty())
        return;
    const QString filePath = canonicalPath(givenPath);
    IOManager *io = IOManager::instance();
    if (printNow) {
        showPrintPreview(kFastPrintAuthority, filePath, io->readXmlFile(filePath),
                         QVariantMap{{QStringLiteral("fileName"), fileName}});
        return;
    }
    if (!isPathOpen(filePath) && !isDocumentOpen(filePath)) {
        m_currentDocumentName = baseNameOfPath(filePath);
        io->writeOpenFilePath(dirOfPath(filePath));
        const bool ok = io->readXmlFile(filePath, fileName);
        const QString preview = io->readPreviewImage(filePath);
        if (!ok) {
            showMessage(tr("File does not exist or path error!"), kWarningConfirm);
            updateRecentFiles(filePath, preview, true);
        } else {
            updateRecentFiles(filePath, preview, false);
            m_documentPaths.append(filePath);
            if (!isDocumentOpen(filePath))
                addOpenDocument(filePath, localDocumentRecord(filePath, m_currentDocumentName));
            bool announce = true;
            GraphicsScene *scene = GraphicsScene::currentScene();
            if (PaperItem *paper = currentPaper()) {
                paper->setProperty("filename", filePath);
                const QString dataFile = paper->databaseFile();
                if (!dataFile.isEmpty() && fileExists(dataFile) &&
                    DatabaseManager::instance()->loadDbFileFromDdlSlot(scene->getDataFileKey(), dataFile, 0, 1,
                                                                       QStringLiteral(",")) != 0) {
                    showMessage(tr("Failed to load database."), kErrorConfirm);
                    announce = false;
                }
            }
            if (announce) {
                emit tabIndexChangedSignal(1);
                emit refreshLabelManagerSignal();
            }
        }
    }
    LOG_TRACE("filePath = %s", qUtf8Printable(filePath));
    emit openFileIndexSignal(filePath);
}

void MainWidget::openRecentFileSlot(QAction *action)
{
    if (!action)
        return;
    const QString path = action->data().toString();
    openFile(path, baseNameOfPath(path), false);
}

void MainWidget::rebuildRecentMenu()
{
    IOManager *io = IOManager::instance();
    const QStringList paths = io->recentFilePaths(io->readRecentFiles());
    setActionStateChanged({{13, !paths.isEmpty()}});
    FileMenuButton *file = fileMenuButton();
    if (!file)
        return;
    QList<QAction *> actions;
    for (int i = paths.size() - 1; i >= 0; --i) {
        auto *action = new QAction(fileNameOfPath(paths.at(i)), this);
        action->setData(paths.at(i));
        actions.append(action);
    }
    file->setRecentActions(actions);
    file->setRecentMenuWidth(kRecentMenuWidth);
}

void MainWidget::updateRecentFiles(const QString &filePath, const QString &previewBase64, bool remove)
{
    IOManager *io = IOManager::instance();
    io->removeRecentFile(filePath);
    if (!remove) {
        RecentFileInfo entry;
        entry.add_time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        entry.file = filePath;
        entry.id = filePath;
        entry.image = QStringLiteral("data:image/png;base64,") + previewBase64;
        if (PaperItem *paper = currentTabIndex() > 0 ? currentPaper() : nullptr)
            entry.size = QString("%1*%2").arg(QString::number(paper->w(), 'f', 2), QString::number(paper->h(), 'f', 2));
        entry.title = baseNameOfPath(filePath);
        io->addRecentFile(entry);
    }
    rebuildRecentMenu();
}

QString MainWidget::paperPreviewBase64() const
{
    PaperItem *paper = currentPaper();
    return paper ? paper->getPaperImageBase64() : QString();
}

bool MainWidget::action_save_triggered()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    if (!m_saveGuard || !paper) {
        m_saveGuard = true;
        return false;
    }
    m_saveGuard = false;
    const int kind = m_centerWidget->currentTabIconType();
    const QString path = m_documentPaths.value(currentTabIndex() - 1);
    const QString title = currentTabTitle();
    const QString keyword = paperText(paper, "keyword");
    const QString shareDb = paperText(paper, "shareDb");
    const QString cloudId = paperText(paper, "cloudId");
    const QString fatherId = paperText(paper, "fatherId");
    bool result = false;
    if (kind == 0) {
        result = path.isEmpty() ? writeLocalFile(sender(), askSaveFilePath(), cloudId, fatherId)
                                : writeLocalFile(nullptr, path, cloudId, fatherId);
    } else if (!keyword.isEmpty() && !shareDb.isEmpty()) {
        copyShareExcel(keyword);
    } else if (!keyword.isEmpty() || kind == 1 || kind == 3) {
        result = writeLocalFile(sender(), askSaveFilePath(), cloudId, fatherId);
    } else if (kind == 2) {
        result = saveCloudDocument(paper, title, cloudId, fatherId);
    }
    m_saveGuard = true;
    return result;
}

bool MainWidget::saveCloudDocument(PaperItem *paper, const QString &title, const QString &cloudId,
                                   const QString &fatherId)
{
    if (!NetworkServer::getInstance()->networkState())
        return saveAsLocalFile(sender(), cloudId, fatherId);
    if (IOManager::instance()->getUserInfo().token.isEmpty()) {
        SaveOpenParam param;
        param.showFileType = FileType::CloudDocument;
        showSaveOpenDialog(QVariant::fromValue(param));
        return false;
    }
    if (title.isEmpty()) {
        showMessage(tr("The filename cannot be empty."), kErrorConfirm);
        return false;
    }
    // The upload answers later; a failure then offers to save this label
    // locally, even once its tab is closed.
    saveFileToCloud(CloudSaveSteps::requestFor(paper, title, fatherId), 1);
    return true;
}

QString MainWidget::askSaveFilePath()
{
    return FileChooser::getSaveFileName(this, tr("Save"), IOManager::instance()->saveFilePath() + currentTabTitle(),
                                        QLatin1String(kDocumentFilter));
}

bool MainWidget::saveAsLocalFile(QObject *sender, const QString &cloudId, const QString &fatherId)
{
    MainWidget *window = mainWidgetInstance ? mainWidgetInstance : this;
    return window->writeLocalFile(sender, window->askSaveFilePath(), cloudId, fatherId);
}

void MainWidget::reportWriteFailure(const QString &path, const QString &reason)
{
    LOG_ERROR("write failed: %s: %s", qUtf8Printable(path), qUtf8Printable(reason));
    showMessage(tr("Cannot save \"%1\": %2").arg(QDir::toNativeSeparators(path), reason), kErrorConfirm);
}

bool MainWidget::writeLocalFile(QObject *, const QString &givenPath, const QString &cloudId, const QString &)
{
    PaperItem *paper = currentPaper();
    if (givenPath.isEmpty() || !paper)
        return false;
    const QString filePath = canonicalPath(givenPath);
    IOManager *io = IOManager::instance();
    // The file is written first: a failed write leaves the tab, its ids and
    // the recent list as they were.
    QString reason;
    if (io->saveXmlFile(paper, filePath, &reason) < 0) {
        reportWriteFailure(filePath, reason);
        return false;
    }
    io->writeSaveFilePath(dirOfPath(filePath));
    if (!cloudId.isEmpty())
        removeDocumentInfo(cloudId);
    const QString previous = paperText(paper, "filename");
    if (!previous.isEmpty() && previous != filePath)
        removeDocumentInfo(previous);
    const QString baseName = baseNameOfPath(filePath);
    if (!isDocumentOpen(filePath))
        addOpenDocument(filePath, localDocumentRecord(filePath, baseName));
    paper->setProperty("filename", filePath);
    paper->setProperty("cloudId", QString());
    paper->setProperty("fatherId", QString());
    updateRecentFiles(filePath, paperPreviewBase64(), false);
    emit refreshLabelManagerSignal();
    const int index = currentTabIndex();
    if (index > 0 && index - 1 < m_documentPaths.size())
        m_documentPaths[index - 1] = filePath;
    if (index < m_tabTitles.size())
        m_tabTitles[index] = baseName;
    m_centerWidget->setCurrentTabIconType(0);
    m_centerWidget->setCurrentTabName(baseName);
    setActionStateChanged({{4, false}, {53, false}});
    refreshFootBar();
    return true;
}

void MainWidget::action_saveas_triggered()
{
    if (!GraphicsScene::currentScene())
        return;
    const QString path =
        FileChooser::getSaveFileName(this, tr("Save Locally"), IOManager::instance()->saveFilePath() + currentTabTitle(),
                                     QLatin1String(kDocumentFilter));
    if (path.isEmpty())
        return;
    PaperItem *paper = currentPaper();
    writeLocalFile(sender(), path, paperText(paper, "cloudId"), paperText(paper, "fatherId"));
}

void MainWidget::saveLocalFileSlot()
{
    action_saveas_triggered();
}

void MainWidget::exportPicture(const QString &caption, const QString &filter, bool pdf)
{
    PaperItem *paper = currentPaper();
    if (!paper)
        return;
    IOManager *io = IOManager::instance();
    const QString path = FileChooser::getSaveFileName(this, caption, io->saveFilePath() + currentTabTitle(), filter);
    if (path.isEmpty())
        return;
    io->writeSaveFilePath(path.section(QLatin1Char('/'), 0, -2));
    const QImage image = paper->getPaperImage();
    QString reason;
    const bool written = pdf ? LabelExport::savePdf(image, path, &reason) : LabelExport::saveImage(image, path, &reason);
    if (!written)
        reportWriteFailure(path, reason);
}

void MainWidget::action_saveasjpg_triggered()
{
    exportPicture(tr("Save Image"), QStringLiteral("jpgfile(*.jpg)"), false);
}

void MainWidget::action_saveaspng_triggered()
{
    exportPicture(tr("Save Image"), QStringLiteral("pngfile(*.png)"), false);
}

void MainWidget::action_saveaspdf_triggered()
{
    exportPicture(tr("Save PDF"), QStringLiteral("pdffile(*.pdf)"), true);
}

// ---- Zoom, paper set-up and rotation --------------------------------------

double MainWidget::getFitZoomFactor(double widthMM, double heightMM, int rotate, double dpi) const
{
    const QWidget *tabs = m_centerWidget->tabWidget();
    const int W = tabs->width();
    const int H = tabs->height();
    const double pw = UnitConversion::mmToPixel(widthMM, dpi);
    const double ph = UnitConversion::mmToPixel(heightMM, dpi);
    // While the side panel takes no room yet, its width is kept free.
    const int reserve = m_centerWidget->width() == W ? kSidePanelWidth : 0;
    const int aw = W - kTabMargin - reserve;
    const int ah = H - kTabMargin;
    const double ex = rotate != 0 ? ph : pw;
    const double ey = rotate != 0 ? pw : ph;
    double zoom = kLowestFitZoom;
    while (aw > ex * zoom * kZoomStep && ah > ey * zoom * kZoomStep && zoom * kZoomStep <= kHighestZoom)
        zoom *= kZoomStep;
    return zoom;
}

void MainWidget::applySceneZoom(double oldZoom, double newZoom)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    if (setZoomFactorCall(scene, 0, oldZoom, newZoom))
        return;
    // The view follows the zoom by the ratio of the new to the old one.
    if (oldZoom == 0)
        return;
    if (QGraphicsView *view = scene->views().value(0))
        view->scale(newZoom / oldZoom, newZoom / oldZoom);
    QMap<int, QVariant> states{{20482, true}, {20483, true}};
    if (newZoom * kZoomStep >= kHighestZoom)
        states.insert(20482, false);
    else if (newZoom / kZoomStep <= kLowestFitZoom)
        states.insert(20483, false);
    setActionStateChanged(states);
}

void MainWidget::centreCurrentView()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (QGraphicsView *view = scene ? scene->views().value(0) : nullptr)
        view->centerOn(scene->sceneRect().center());
}

void MainWidget::action_zoomin_triggered()
{
    PaperItem *paper = currentPaper();
    if (!paper)
        return;
    const double old = paper->zoomfactor();
    const double zoom = old * kZoomStep;
    if (zoom < kHighestZoom) {
        paper->setZoomfactor(zoom);
        applySceneZoom(old, zoom);
        GraphicsScene::currentScene()->update();
    }
    centreCurrentView();
}

void MainWidget::action_zoomout_triggered()
{
    PaperItem *paper = currentPaper();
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

void MainWidget::action_zoomfit_triggered()
{
    PaperItem *paper = currentPaper();
    if (!paper)
        return;
    const double old = paper->zoomfactor();
    const double fit = getFitZoomFactor(paper->w(), paper->h(), paper->rotate(), paper->property("dpi").toDouble());
    if (fit != old) {
        paper->setZoomfactor(fit);
        applySceneZoom(old, fit);
        GraphicsScene::currentScene()->update();
    }
    centreCurrentView();
}

void MainWidget::action_papersettings_triggered()
{
    PaperItem *paper = currentPaper();
    if (!paper)
        return;
    createNewFileBuild();
    m_newFileBuild->setMode(NewFileBuild::ModifyLabel);
    m_newFileBuild->setPaperProperty(paperPropertyOf(paper, true));
    WndManager::centerOnScreen(m_newFileBuild);
    m_newFileBuild->setModal(true);
    m_newFileBuild->open();
}

void MainWidget::modifyLabelToolButtonClickedSlot(PaperProperty paper)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paperItem = currentPaper();
    if (!paperItem)
        return;
    const PaperProperty old = paperPropertyOf(paperItem, false);
    setPaperProperty(paper);
    scene->undoStack()->push(new PaperPropertyUndoCommand(paperItem, old, paper));
}

void MainWidget::setPaperProperty(PaperProperty property)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = currentPaper();
    if (!paper)
        return;
    const QMap<QGraphicsItem *, int> rotations = scene->saveItemRotations();
    scene->clearItemRotations();
    IOManager::instance()->setPaperProperty(property);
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
    scene->setSceneRect(0, 0, screen.right() - screen.left() + 1, screen.bottom() - screen.top() + 1);
    centreCurrentView();
    applySceneZoom(old, fit);
    refreshFootBar();
    scene->restoreItemRotations(rotations);
}

void MainWidget::action_paperrotate_triggered()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = currentPaper();
    if (!paper)
        return;
    const int old = paper->rotate();
    const int turned = old + 90 > 90 ? 0 : old + 90;
    setPaperRotate(paper, turned);
    scene->undoStack()->push(new PaperRotateUndoCommand(paper, old, turned));
}

void MainWidget::setPaperRotate(PaperItem *paper, int degrees)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene || !paper)
        return;
    paper->setRotate(degrees);
    if (QGraphicsView *view = scene->views().value(0)) {
        QTransform transform = view->transform();
        if (degrees == 0)
            transform.rotate(-90);
        else if (degrees == 90)
            transform.rotate(90);
        view->setTransform(transform);
    }
    const double old = paper->zoomfactor();
    const double fit = getFitZoomFactor(paper->w(), paper->h(), paper->rotate(), paper->property("dpi").toDouble());
    paper->setZoomfactor(fit);
    applySceneZoom(old, fit);
    refreshFootBar();
}

void MainWidget::horizontalScrollBarValueChangedSlot(int)
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        scene->update();
}

void MainWidget::verticalScrollBarValueChangedSlot(int)
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        scene->update();
}

void MainWidget::horizontalScrollBarRangeChangedSlot(int, int)
{
    viewCentering = true;
    centreCurrentView();
    viewCentering = false;
}

void MainWidget::verticalScrollBarRangeChangedSlot(int, int)
{
    viewCentering = true;
    centreCurrentView();
    viewCentering = false;
}

// ---- Options and language -------------------------------------------------

void MainWidget::action_option_triggered()
{
    const OptionConfig options = IOManager::instance()->readOptionConfig();
    auto *dialog = new OptionsDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setLanguage(options.language);
    dialog->setPrintOperate(options.printoperate);
    dialog->setPrintNumRecord(options.printnumrecord);
    dialog->setUnitMeasurement(options.unitMeasurement);
    connect(dialog, &OptionsDialog::onSaveBtnSignal, this, &MainWidget::optionDialogSaveSlot);
    WndManager::centerOnScreen(dialog);
    dialog->setModal(true);
    dialog->open();
}

void MainWidget::optionDialogSaveSlot(QMap<QString, int> values)
{
    IOManager *io = IOManager::instance();
    const OptionConfig old = io->readOptionConfig();
    OptionConfig options = old;
    options.language = values.value(QStringLiteral("language"));
    options.printoperate = values.value(QStringLiteral("printoperate"));
    options.printnumrecord = values.value(QStringLiteral("printnumrecord"));
    options.unitMeasurement = values.value(QStringLiteral("unitmeasurement"));
    io->writeOptionConfig(options.language, options.savepath, options.printoperate, options.printnumrecord,
                          options.printtablechecked, options.unitMeasurement);
    OptionManager::instance()->setLanguage(options.language);
    refreshFootBar();
    emit optionChangeSignal(old, options);
}

void MainWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The foot bar retranslates to its empty texts; the tab's come back
        // once every widget has had its language change.
        QMetaObject::invokeMethod(this, &MainWidget::refreshFootBar, Qt::QueuedConnection);
        ItemManager::getInstance()->retranslate();
        GraphicsScene *scene = GraphicsScene::currentScene();
        if (scene && !scene->selectedItems().isEmpty())
            ItemManager::getInstance()->showItemsProperty(scene->selectedItems());
    }
    QWidget::changeEvent(event);
}

void MainWidget::customValueChangedSlot(const char *key, const QVariant &value)
{
    if (qstrcmp(key, "browserfile") != 0 || !value.canConvert<ImageEmbedStruct>())
        return;
    const auto record = value.value<ImageEmbedStruct>();
    if (!record.imageUrl.isEmpty() && record.image == record.imageUrl)
        openLocalFileSlot(3);
}

void MainWidget::quicklyNewLabelSlot(const QVariant &data)
{
    const QVariantMap map = data.toMap();
    if (map.isEmpty()) {
        LOG_ERROR("Null data.");
        return;
    }
    bool wideOk = false;
    bool highOk = false;
    const double width = map.value(QStringLiteral("width")).toDouble(&wideOk);
    const double height = map.value(QStringLiteral("height")).toDouble(&highOk);
    // A size that is not a positive number makes no label.
    if (!wideOk || !highOk || !(width > 0) || !(height > 0) || !qIsFinite(width) || !qIsFinite(height)) {
        LOG_ERROR("no label of size %s x %s", qUtf8Printable(map.value(QStringLiteral("width")).toString()),
                  qUtf8Printable(map.value(QStringLiteral("height")).toString()));
        return;
    }
    PaperProperty paper;
    paper.w = static_cast<int>(width);
    paper.h = static_cast<int>(height);
    if (paper.w <= 0 || paper.h <= 0) {
        LOG_ERROR("no label below a millimetre: %f x %f", width, height);
        return;
    }
    paper.colcount = map.value(QStringLiteral("column")).toInt();
    if (paper.colcount > 1) {
        paper.moreselect = true;
        paper.colspacing = 2.0;
    }
    paper.shapeindex = 0;
    paper.horoffset = 0;
    paper.veroffset = 0;
    paper.version = QStringLiteral("3.2.5");
    paper.dpi = UnitConversion::getSystemDpi();
    paper.fontdpi = UnitConversion::getSystemDpi();
    paper.databasefile.clear();
    paper.printerdpi = PrinterManager::getInstance()->getCurrentPrinterDpi();
    newLabelToolButtonClickedSlot(paper);
    setActionStateChanged({{4, true}});
}

int MainWidget::promptRestartSlot()
{
    return showMessage(tr("Restart the software to take effect!"), 2);
}

// ---- Data source and records ----------------------------------------------

namespace {

QList<QGraphicsObject *> segmentItems(const PaperItem *paper)
{
    QList<QGraphicsObject *> items;
    if (!paper)
        return items;
    for (QGraphicsItem *item : paper->getAllChildItems())
        if (QGraphicsObject *object = item->toGraphicsObject(); isSegmentItem(object))
            items.append(object);
    return items;
}

} // namespace

void MainWidget::createDatabaseDialog()
{
    if (m_databaseDialog)
        return;
    m_databaseDialog = new DataBaseManagement(this);
    m_databaseDialog->setModal(true);
    DatabaseManager *registry = DatabaseManager::instance();
    connect(m_databaseDialog, &DataBaseManagement::loadTempDbFileSignal, registry,
            &DatabaseManager::loadTempDbFileSlot);
    connect(registry, &DatabaseManager::addTempDbDataSignal, m_databaseDialog,
            &DataBaseManagement::addTempDbDataSlot);
    connect(m_databaseDialog, &DataBaseManagement::onSureToolBtnClickedSignal, this,
            [this](const QString &id, const QString &filename, int sheet, int firstRow, const QString &spliter,
                   int format) { onConfirmDatabaseUseSlot(id, filename, sheet, firstRow, spliter, format); });
    connect(m_databaseDialog, &DataBaseManagement::onDelDataClickedSignal, this,
            [this](const QString &id, const QString &filename, bool isTmpDb) {
                onDelDataClickedSlot(id, filename, isTmpDb);
            });
    connect(m_databaseDialog, &DataBaseManagement::onFirstLineState, registry,
            &DatabaseManager::setContainFirstRowField);
    connect(m_databaseDialog, &DataBaseManagement::dataBaseChooseFileSignal, this,
            &MainWidget::dataBaseChooseFileSlot);
    connect(registry, &DatabaseManager::addTableViewDataSignal, m_databaseDialog,
            &DataBaseManagement::addTableViewData);
    connect(registry, &DatabaseManager::clearTableViewDataSignal, m_databaseDialog,
            &DataBaseManagement::clearTableViewData);
    connect(registry, &DatabaseManager::updateTableViewFieldSignal, m_databaseDialog,
            &DataBaseManagement::updateTableViewField);
    connect(registry, &DatabaseManager::excelPages, m_databaseDialog, &DataBaseManagement::addTabHeaderCombox);
    connect(registry, &DatabaseManager::datapathChanged, m_databaseDialog, &DataBaseManagement::setPathLabel);
}

void MainWidget::databaseSlot()
{
    if (PrintRender::getInstance()->isPrinting()) {
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        return;
    }
    createDatabaseDialog();
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = currentPaper();
    if (!m_databaseDialog || !scene || !paper)
        return;
    m_databaseDialog->setTmpDb(false);
    const QString file = paper->databaseFile();
    const QString key = scene->getDataFileKey();
    LOG_TRACE("filename = %s", qUtf8Printable(file));
    DatabaseManager *registry = DatabaseManager::instance();
    QStringList sheets = registry->getSheetList(key);
    QMap<QString, QStringList> columns = registry->getMapColumnData(key);
    QStringList fields = registry->getFieldNameList(key);
    const int firstRow = registry->getFirstRowIsField(key);
    if (file.isEmpty()) {
        sheets.clear();
        columns.clear();
        fields.clear();
    }
    m_databaseDialog->setDataSourceId(key);
    m_databaseDialog->setDatabaseData(file, sheets, columns, fields, firstRow);
    // A cloud data source is an Excel workbook.
    m_databaseDialog->setFileType(paper->databaseCloudId().toInt() > 0 ? 2 : registry->getFileType(key));
    WndManager::centerOnScreen(m_databaseDialog);
    m_databaseDialog->show();
}

void MainWidget::dataBaseChooseFileSlot()
{
    // Cloud data files need the account session; without it the file comes
    // from this computer.
    LOG_TRACE("offline");
    if (m_databaseDialog)
        m_databaseDialog->chooseDatabaseFile();
}

void MainWidget::databaseUpdate()
{
    if (PrintRender::getInstance()->isPrinting()) {
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        return;
    }
    const qint64 now = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    if (m_refreshedOnce && now - m_lastRefresh < refreshGuardMs)
        return;
    m_refreshedOnce = true;
    m_lastRefresh = now;
    PaperItem *paper = currentPaper();
    if (paper && paper->databaseCloudId().toInt() > 0) {
        getFileDetail(paper->databaseCloudId(), 2);
        return;
    }
    if (DatabaseManager::instance()->reloadDbFile() != 0)
        showMessage(tr("Failed to load database."), kErrorConfirm);
}

void MainWidget::databaseButton(int state)
{
    setActionStateChanged({{recordActionsId, state != 0}});
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (state != 0 && scene)
        DataController::instance()->setCurrentIndex(scene->getDataFileKey(), 1);
}

void MainWidget::loadDatabaseFinishedSlot(const QString &id, const QString &)
{
    const QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(id);
    PaperItem *paper = currentPaper();
    if (columns.isEmpty() || !paper)
        return;
    // Every bound segment starts at its column's first value.
    for (QGraphicsObject *object : segmentItems(paper)) {
        QStringList texts = object->property("textlist").toStringList();
        const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
        const QStringList keys = object->property("currentdatalist").toStringList();
        if (texts.size() != kinds.size() && texts.size() != keys.size())
            continue;
        const int segments = std::min({int(texts.size()), int(kinds.size()), int(keys.size())});
        for (int i = 0; i < segments; ++i)
            if (kinds.at(i) == 1 && !keys.at(i).isEmpty())
                texts[i] = columns.value(keys.at(i)).value(0);
        object->setProperty("textlist", texts);
    }
    databaseButton(1);
    firstRecord();
}

void MainWidget::onConfirmDatabaseUseSlot(const QString &id, const QString &filename, int sheet,
                                          int containFirstRowField, const QString &spliter, int format)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = currentPaper();
    if (!scene)
        return;
    DatabaseManager *registry = DatabaseManager::instance();
    if (paper) {
        const QString old = paper->databaseFile();
        paper->setDatabaseFile(filename);
        const DownLoadFileInfo record = NetworkServer::getInstance()->getDownloadFileInfo(filename);
        if (!record.id.isEmpty()) {
            paper->setDatabaseCloudUrl(record.url);
            paper->setDatabaseCloudId(record.id);
            // The cloud keeps no path for a data file: the id and URL find it.
            paper->setDatabaseCloudPath(QString());
            paper->setDatabaseCloudHash(record.hashValue.isEmpty() ? DataEncryptProc::instance()->fileMd5(filename)
                                                                   : record.hashValue);
        } else if (filename != old) {
            paper->setDatabaseCloudUrl(QString());
            paper->setDatabaseCloudId(QString());
            paper->setDatabaseCloudPath(QString());
            paper->setDatabaseCloudHash(QString());
        }
        setActionStateChanged({{4, true}, {52, true}});
    }
    registry->setCurrentId(id);
    registry->setCurrentFileName(filename);
    if (!filename.isEmpty()) {
        registry->loadDbFileSlot(id, filename, sheet, containFirstRowField, spliter, format);
    } else {
        registry->deleteData(id, filename, false);
        setActionStateChanged({{52, false}});
    }
    m_footWidget->setSqlstate(filename);
    const QList<QGraphicsObject *> items = segmentItems(paper);
    if (filename.isEmpty()) {
        for (QGraphicsItem *item : paper ? paper->getAllChildItems() : QList<QGraphicsItem *>())
            item->setSelected(false);
        for (QGraphicsObject *object : items) {
            QStringList texts = object->property("textlist").toStringList();
            const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
            for (int i = 0; i < std::min(int(texts.size()), int(kinds.size())); ++i)
                if (kinds.at(i) == 1)
                    texts[i].clear();
            object->setProperty("textlist", texts);
        }
        databaseButton(0);
        return;
    }
    const QMap<QString, QStringList> columns = registry->getMapColumnData(id);
    if (columns.isEmpty())
        return;
    // A reused parser has its columns already: unbound segments take the first.
    for (QGraphicsItem *item : paper ? paper->getAllChildItems() : QList<QGraphicsItem *>())
        item->setSelected(false);
    const QString firstKey = columns.firstKey();
    for (QGraphicsObject *object : items) {
        QStringList texts = object->property("textlist").toStringList();
        const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
        QStringList keys = object->property("currentdatalist").toStringList();
        const int segments = std::min({int(texts.size()), int(kinds.size()), int(keys.size())});
        for (int i = 0; i < segments; ++i) {
            if (kinds.at(i) != 1 || !keys.at(i).isEmpty())
                continue;
            keys[i] = firstKey;
            object->setProperty("currentdatalist", keys);
            if (!columns.value(firstKey).isEmpty())
                texts[i] = columns.value(firstKey).first();
            object->setProperty("textlist", texts);
        }
    }
    databaseButton(1);
    firstRecord();
}

void MainWidget::onDelDataClickedSlot(const QString &id, const QString &filename, bool isTmpDb)
{
    if (isTmpDb)
        return;
    DatabaseManager *registry = DatabaseManager::instance();
    registry->deleteData(id, filename, false);
    PaperItem *paper = currentPaper();
    if (!paper || paper->databaseFile() != filename)
        return;
    paper->setDatabaseFile(QString());
    paper->setDatabaseCloudUrl(QString());
    paper->setDatabaseCloudId(QString());
    paper->setDatabaseCloudPath(QString());
    paper->setDatabaseCloudHash(QString());
    registry->setCurrentId(QString());
    registry->setCurrentFileName(QString());
}

namespace {

void refreshPanelTexts()
{
    if (ItemProWidget *panel = ItemManager::getInstance()->getItemProWidget())
        panel->updatePropertyValue(QStringLiteral("textlist"), true);
}

} // namespace

void MainWidget::firstRecord()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    DataController::instance()->firstRecord(scene->getDataFileKey());
    onLabelPageChanged();
    refreshPanelTexts();
}

void MainWidget::previousRecord()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    DataController::instance()->previousRecord(scene->getDataFileKey());
    onLabelPageChanged();
    refreshPanelTexts();
}

void MainWidget::nextRecord()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    DataController::instance()->nextRecord(scene->getDataFileKey());
    onLabelPageChanged();
    refreshPanelTexts();
}

void MainWidget::lastRecord()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    DataController::instance()->lastRecord(scene->getDataFileKey());
    onLabelPageChanged();
    refreshPanelTexts();
}

void MainWidget::onLabelPageChanged()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    const QString key = scene->getDataFileKey();
    const QMap<QString, QStringList> columns = DatabaseManager::instance()->getMapColumnData(key);
    if (!columns.isEmpty()) {
        setActionStateChanged({{recordActionsId, true}, {52, true}});
        const int current = DataController::instance()->getCurrentIndex(key);
        const int count = columns.first().size();
        if (current == 1)
            setActionStateChanged({{16390, true}, {16389, false}});
        else if (current == count)
            setActionStateChanged({{16390, false}, {16389, true}});
    } else {
        setActionStateChanged({{recordActionsId, false}, {52, false}});
    }
    PaperItem *paper = scene->getPaperItem();
    if (!paper)
        return;
    const int projectId = paper->property("projectId").toInt();
    if (projectId >= 1 && paper->property("authority").toInt() == 1) {
        setActionStateChanged(m_actionMaps->getActionMap(0));
        setActionStateChanged({{14, true}});
    }
    if (projectId >= 1 || !paperText(paper, "keyword").isEmpty())
        setActionStateChanged({{53, false}});
    const double zoom = paper->zoomfactor();
    if (zoom * kZoomStep >= kHighestZoom)
        setActionStateChanged({{20482, false}, {20483, true}});
    else if (zoom / kZoomStep <= kLowestFitZoom)
        setActionStateChanged({{20482, true}, {20483, false}});
}

void MainWidget::variableIndexChangedSlot()
{
    PaperItem *paper = currentPaper();
    if (!GraphicsScene::currentScene()) {
        LOG_ERROR("NULL == g_scene");
        return;
    }
    PaperItem *printed = PrintScene::getInstance()->getPaperItem();
    const QList<QGraphicsItem *> designItems = paper ? paper->getAllChildItems() : QList<QGraphicsItem *>();
    const QList<QGraphicsItem *> printItems = printed ? printed->getAllChildItems() : QList<QGraphicsItem *>();
    if (designItems.size() != printItems.size()) {
        LOG_TRACE("itemlist1.size() != itemlist2.size()");
        return;
    }
    bool updated = false;
    for (int i = 0; i < designItems.size(); ++i) {
        QGraphicsObject *design = designItems.at(i)->toGraphicsObject();
        QGraphicsObject *print = printItems.at(i)->toGraphicsObject();
        if (!isSegmentItem(design) || !print ||
            design->property("itemtype").toInt() != print->property("itemtype").toInt())
            continue;
        if (design->property("promptnamelist") != print->property("promptnamelist") ||
            design->property("datasourcelist") != print->property("datasourcelist"))
            continue;
        design->setProperty("promptindexlist", print->property("promptindexlist"));
        updated = true;
    }
    if (updated)
        setActionStateChanged({{4, true}});
}

void MainWidget::copyShareExcel(const QString &keyword)
{
    if (keyword.isEmpty()) {
        LOG_ERROR("keyword.isEmpty().");
        return;
    }
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getShareCopyexcel,
               "keyword=" + percentEncode(keyword).toUtf8(), this, [this](const char *url, int code, const char *data) {
                   emit copyShareExcelCallbackSignal(url, code, data);
               });
}

void MainWidget::copyShareExcelCallbackSlot(const char *, int code, const char *data)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(data ? data : ""));
    if (document.isNull() || document.isEmpty()) {
        LOG_ERROR("to json document fail. %d", code);
        return;
    }
    const QJsonObject reply = document.object();
    if (!document.isObject() || !reply.contains(QStringLiteral("code")))
        return;
    const int replyCode = reply.value(QStringLiteral("code")).toInt();
    if (replyCode == 5002) {
        emit loginSignal();
        return;
    }
    if (replyCode != 100) {
        LOG_ERROR("code = %d", replyCode);
        showMessage(tr("Abnormal error.") + QString::number(replyCode), kWarningConfirm);
        return;
    }
    const QJsonObject db = reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("db")).toObject();
    PaperItem *paper = currentPaper();
    if (db.isEmpty() || !paper)
        return;
    const bool localSave = IOManager::instance()->readOptionConfig().savepath != 0 ||
                           !NetworkServer::getInstance()->networkState();
    if (localSave) {
        saveAsLocalFile(nullptr, paperText(paper, "cloudId"), paperText(paper, "fatherId"));
        return;
    }
    paper->setProperty("shareDb", QString());
    paper->setDatabaseCloudUrl(db.value(QStringLiteral("ossFileUrl")).toString());
    paper->setDatabaseCloudId(QString::number(db.value(QStringLiteral("id")).toInt()));
    paper->setDatabaseCloudHash(db.value(QStringLiteral("hashValue")).toString());
    SaveOpenParam param;
    param.showFileType = FileType::CloudDocument;
    param.fileName = currentTabTitle();
    showSaveOpenDialog(QVariant::fromValue(param));
}

// ---- Print entries --------------------------------------------------------

bool MainWidget::isPrintDialogVisible() const
{
    const auto *dialog = findChild<QWidget *>(QStringLiteral("PrintManagement"));
    return dialog && dialog->isVisible();
}

void MainWidget::multiPrint()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = currentPaper();
    if (paper) {
        const int kind = m_centerWidget->currentTabIconType();
        const QVariantMap param{
            {QStringLiteral("docType"), kind},
            {QStringLiteral("id"), paperText(paper, "cloudId")},
            {QStringLiteral("fatherId"), paperText(paper, "fatherId")},
            {QStringLiteral("fileFolderName"), paperText(paper, "fileFolderName")},
            {QStringLiteral("dbId"), paper->databaseCloudId()},
            {QStringLiteral("dbName"), paper->databaseFile()},
            {QStringLiteral("fileType"), kind},
            {QStringLiteral("keyword"), paperText(paper, "keyword")},
            {QStringLiteral("projectId"), paper->property("projectId").toInt()},
            {QStringLiteral("authority"), paper->property("authority").toInt()},
            {QStringLiteral("shareType"), paper->property("shareType").toInt()},
        };
        const QString text = IOManager::instance()->toXmlString(paper, paper->childItems());
        showPrintPreview(0, scene->getDataFileKey(), text, param);
    }
    LoginPromptRequestProc::getInstance().checkLoginPrompt();
}

void MainWidget::fastPrintSlot(const QString &idOrName, const QString &xmlData, const QVariant &param)
{
    showPrintPreview(kFastPrintAuthority, idOrName, xmlData, param);
}

void MainWidget::openPrintPreviewPageSlot(int n)
{
    if (n != 1)
        return;
    setActionStateChanged(m_actionMaps->getActionMap(0));
    setActionStateChanged({{14, true}});
    multiPrint();
}

void MainWidget::showPrintPreview(int authority, const QString &idOrName, const QString &xmlData,
                                  const QVariant &varParam)
{
    if (isPrintDialogVisible()) {
        LOG_TRACE("PrintView had visible.");
        return;
    }
    PrintRender *engine = PrintRender::getInstance();
    if (engine->isPrinting()) {
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        return;
    }
    m_printWiring->connectEngineOnce();
    deselectAllItems();
    auto *dialog = new PrintManagement(this);
    m_printWiring->connectBeforeFill(dialog);
    WndManager::centerOnScreen(dialog);
    dialog->setModal(true);
    dialog->show();
    engine->setProperty("authority", authority);
    QString name;
    if (authority == kFastPrintAuthority) {
        m_printedScene = nullptr;
        QVariantMap map = varParam.toMap();
        engine->fastPrintInitData(idOrName, xmlData, map);
        const QString dbId = map.value(QStringLiteral("dbId")).toString();
        if (!dbId.isEmpty()) {
            getFileDetail(dbId, 2);
        } else {
            const PaperProperty paper = IOManager::instance()->parsePaperProperty(xmlData);
            if (!paper.excelid.isEmpty()) {
                getFileDetail(paper.excelid, 2);
            } else if (!paper.databasefile.isEmpty()) {
                map.insert(QStringLiteral("databasefile"), paper.databasefile);
                if (PaperItem *preview = PrintScene::getInstance()->getPaperItem())
                    preview->setDatabaseFile(paper.databasefile);
                DatabaseManager::instance()->loadDbFileFromDdlSlot(idOrName, paper.databasefile, 0, 1,
                                                                   QStringLiteral(","));
            }
        }
        name = map.value(QStringLiteral("fileName")).toString();
    } else {
        GraphicsScene *scene = GraphicsScene::currentScene();
        PaperItem *paper = currentPaper();
        m_printedScene = scene;
        if (!scene || !paper) {
            LOG_ERROR("NULL == g_scene");
        } else {
            const int record = DataController::instance()->getCurrentIndex(scene->getDataFileKey());
            engine->initData(record, idOrName, xmlData, paper->property("dpi").toDouble(),
                             paper->property("fontdpi").toDouble(), varParam);
            if (PaperItem *preview = PrintScene::getInstance()->getPaperItem())
                preview->setPrinterDpi(paper->printerDpi());
            name = currentTabTitle();
        }
    }
    PrintScene *previewScene = PrintScene::getInstance();
    QGraphicsView *preview =
        previewScene->views().isEmpty() ? new QGraphicsView(previewScene, dialog) : previewScene->views().first();
    dialog->addPreviewView(preview);
    QTimer::singleShot(50, previewScene, &PrintScene::viewzoomFit);
    m_printWiring->connectAfterFill(dialog);
    const QString label = tr("File Name:");
    dialog->setOutputFilePath(name, label + name);
    engine->setDocName(name);
}

void MainWidget::printDialogClosed(QObject *dialog)
{
    if (!dialog || PrintRender::getInstance()->isPrinting())
        return;
    releaseFastPrintData();
    if (auto *widget = qobject_cast<QWidget *>(dialog))
        widget->setParent(nullptr);
    dialog->deleteLater();
}

// A fast print's data belongs to that print alone: it goes with the dialog,
// however the dialog went, and without the registry's announcements, which
// would reset the record buttons and the foot bar of the tab in front. A
// running job drops it itself when it ends.
void MainWidget::releaseFastPrintData()
{
    PrintRender *engine = PrintRender::getInstance();
    if (engine->isPrinting() || engine->property("authority").toInt() != kFastPrintAuthority)
        return;
    PrintScene *preview = PrintScene::getInstance();
    if (preview->getPaperItem()) {
        DatabaseManager::instance()->removeTempParser(preview->getDataFileKey());
        DatabaseManager::instance()->removeParser(preview->getDataFileKey());
    }
}

void MainWidget::printRecord(int count)
{
    // Only a print of a tab's own label advances that tab's remembered serials.
    GraphicsScene *scene = m_printedScene;
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    if (!paper)
        return;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    bool anyChanged = false;
    for (QGraphicsObject *object : segmentItems(paper)) {
        QStringList texts = object->property("textlist").toStringList();
        const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
        const QList<int> addOrSub = object->property("addorsublist").value<QList<int>>();
        const QList<int> repeats = object->property("repeatlist").value<QList<int>>();
        const QList<int> intervals = object->property("intervallist").value<QList<int>>();
        const QList<bool> memory = object->property("memorylist").value<QList<bool>>();
        bool changed = false;
        for (int i = 0; i < texts.size() && i < kinds.size(); ++i) {
            if (kinds.at(i) != 2 || !memory.value(i))
                continue;
            const QStringList runs = extractNumbers(texts.at(i));
            if (runs.isEmpty())
                continue;
            QRegularExpressionMatch last;
            for (auto it = digits.globalMatch(texts.at(i)); it.hasNext();)
                last = it.next();
            const QString next = CoreMethod::getSerialFormat(CoreMethod::formatSerialData(
                addOrSub.value(i), intervals.value(i), repeats.value(i), count + 1, runs.last(), count + 1));
            texts[i].replace(last.capturedStart(), last.capturedLength(), next);
            changed = true;
        }
        if (changed) {
            object->setProperty("textlist", texts);
            anyChanged = true;
        }
    }
    if (anyChanged && scene == GraphicsScene::currentScene())
        setActionStateChanged({{4, true}});
}

// ---- Cloud entries --------------------------------------------------------

int MainWidget::getFileDetail(const QString &id, int fileType)
{
    if (id.isEmpty()) {
        LOG_ERROR("id.isEmpty()");
        return -1;
    }
    m_fileDetailRequests.append({id, fileType});
    return m_cloudFiles->getFileDetail(id, fileType);
}

void MainWidget::checkAuthoritySlot()
{
    PaperItem *paper = currentPaper();
    if (paper && paper->property("projectId").toInt() >= 1 && paper->property("authority").toInt() == 1)
        showMessage(tr("Cannot modify file temporarily without operation permission."), kWarningConfirm);
}

void MainWidget::tipOpenSlot()
{
    showMessage(tr("File already open!"), kWarningConfirm);
}

void MainWidget::action_saveascloud_triggered()
{
    PaperItem *paper = currentPaper();
    if (paper)
        saveAsLocalFile(sender(), paperText(paper, "cloudId"), paperText(paper, "fatherId"));
}

void MainWidget::action_exportFile_triggered()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = currentPaper();
    if (!scene || !paper)
        return;
    const QString text = IOManager::instance()->toXmlString(paper, paper->childItems());
    auto *dialog = new ExportFileDialog(this);
    connect(dialog, &ExportFileDialog::loginSucceedSignal, this, &MainWidget::loginSucceedSignal);
    dialog->setModal(true);
    const QString name = currentTabTitle();
    dialog->setSaveFilePath(name, tr("File Name:") + name);
    dialog->addPreviewItem(text, paper->property("dpi").toDouble(), paper->property("fontdpi").toDouble(),
                           scene->getDataFileKey());
    dialog->addTablePrintPage();
    WndManager::centerOnScreen(dialog);
    dialog->show();
}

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

void MainWidget::saveCloudFileSlot(const QString &folderId, const QString &fileName)
{
    PaperItem *paper = currentPaper();
    if (paper)
        saveFileToCloud(CloudSaveSteps::requestFor(paper, fileName, folderId), 0);
}

void MainWidget::saveFileToCloud(const CloudSaveRequest &request, int mode)
{
    m_cloudSave->saveFileToCloud(request, mode);
}

void MainWidget::sharedFolderUploadFileSlot(const QVariant &n)
{
    const int kind = n.toInt();
    SaveOpenParam param;
    if (kind == FileType::CloudDocument || kind == FileType::CloudDatabase) {
        param.openSaveType = 1;
        param.showFileType = kind;
        param.shareUploadType = 1;
    } else if (kind != FileType::CloudImageFile && kind != FileType::CloudBackground) {
        return;
    }
    showSaveOpenDialog(QVariant::fromValue(param));
}

void MainWidget::showSaveOpenDialog(const QVariant &param)
{
    if (!m_saveOpenDialog) {
        auto *dialog = new SaveOpenCloudDocumentDialog(this);
        m_saveOpenDialog = dialog;
        connect(dialog, &SaveOpenCloudDocumentDialog::saveLocalFileSignal, this, &MainWidget::saveLocalFileSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::saveCloudFileSignal, this, &MainWidget::saveCloudFileSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::openLocalFileSignal, this, &MainWidget::openLocalFileSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::openCloudFileSignal, this, &MainWidget::openCloudFileSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::cloudImgeChangeLocal, this,
                &MainWidget::cloudImgeChangeLocalSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::loginClickedSignal, this, &MainWidget::loginClickedSignal);
        connect(dialog, &SaveOpenCloudDocumentDialog::otherDeviceLoginSignal, this,
                &MainWidget::otherDeviceLoginSignal);
        connect(dialog, &SaveOpenCloudDocumentDialog::uploadLocalFileToSharedSignal, this,
                &MainWidget::uploadLocalFileToSharedSignal);
        connect(dialog, &SaveOpenCloudDocumentDialog::multiOpenFileSignal, &MySharedRequestProc::getInstance(),
                &MySharedRequestProc::uploadFileFromMyCloudSlot);
        if (IOManager::instance()->getUserInfo().hasSession())
            dialog->loginSucceed();
    }
    m_saveOpenDialog->setOpenSaveData(param);
    WndManager::centerOnScreen(m_saveOpenDialog);
    m_saveOpenDialog->exec();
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
