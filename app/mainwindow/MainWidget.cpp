#include "MainWidget.h"

#include "ActionButtonEnable.h"
#include "ActionMaps.h"
#include "CenterWidget.h"
#include "DataController.h"
#include "DatabaseManager.h"
#include "DownLoadFileInfo.h"
#include "FootWidget.h"
#include "GraphicsScene.h"
#include "GraphicsView.h"
#include "IOManager.h"
#include "ImageHelper.h"
#include "LeftMenuWidget.h"
#include "Log.h"
#include "NetworkServer.h"
#include "NewFileBuild.h"
#include "PaperItem.h"
#include "PaperPropertyUndoCommand.h"
#include "PathHelpers.h"
#include "PrinterManager.h"
#include "StartupSupport.h"
#include "ToolBar.h"
#include "UnitConversion.h"
#include "UserLoginDataProc.h"
#include "UserSegment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPixmap>
#include <QThread>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace {

bool isLabelDocument(const QString &path)
{
    return path.toLower().contains(".tsr");
}

constexpr double kLowestFitZoom = 0.4;
constexpr double kZoomStep = 1.25;
constexpr double kHighestZoom = 20;
constexpr int kTabMargin = 100;
constexpr int kSidePanelWidth = 310;

} // namespace

MainWidget *mainWidgetInstance = nullptr;

MainWidget::MainWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName("mainWidget");
    setupUi();
    m_centerWidget->setSidePanelVisible(false);
    refreshPrinterBox(false);
    connectFootBar();
    if (!mainWidgetInstance)
        mainWidgetInstance = this;
    IOManager *settings = IOManager::instance();
    settings->readFilePathConfig();
    if (settings->readInstallFlag().isEmpty())
        settings->writeInstallFlag();
    // A click on an icon in the icon picker arms the icon tool.
    connect(&UserLoginDataProc::getInstance(), &UserLoginDataProc::createFontIconSignal, this,
            &MainWidget::fontIconAction_triggered);
    m_actionMaps = new ActionMaps(this);
    m_actionButtonEnable = new ActionButtonEnable(this);
    connect(NetworkServer::getInstance(), &NetworkServer::downloadCloudFileSignal, this,
            &MainWidget::downloadCloudFileSlot);
    // The data-source registry belongs to the main window's thread.
    DatabaseManager *registry = DatabaseManager::instance();
    connect(registry, &DatabaseManager::buttonAsh, this, &MainWidget::databaseButton);
    connect(registry, &DatabaseManager::loadDatabaseFinishedSignal, this, &MainWidget::loadDatabaseFinishedSlot);
    databaseButton(0);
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

MainWidget::~MainWidget()
{
    // The documents go before the objects their scenes report to.
    qDeleteAll(m_labelViews);
    m_labelViews.clear();
    releaseBeforeExit();
    DatabaseManager::destroyInstance();
    if (mainWidgetInstance == this)
        mainWidgetInstance = nullptr;
}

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
    if (!m_sharedMemory.attach(QSharedMemory::ReadWrite))
        return false;
    if (UserSegment::isOwnSegment(key))
        return true;
    m_sharedMemory.detach();
    LOG_ERROR("the single-instance segment %s is not this user's; running alone", key.toUtf8().constData());
    return false;
}

bool MainWidget::initSharedMemory()
{
    const QString key = sharedMemoryNativeKey();
    bool anotherRuns = false;
    if (key.isEmpty()) {
        LOG_ERROR("%s", "no private folder for the single-instance segment; running alone");
    } else {
        m_sharedMemory.setNativeKey(key);
        if (isAnotherInstanceRunning() && attachOwnSegment(key)) {
            anotherRuns = true;
        } else if (!UserSegment::isOwnSegment(key) && m_sharedMemory.create(sharedMemorySize)) {
            m_isCreator = true;
            platform::NamedLock::Guard guard(m_segmentLock, segmentLockMs);
            if (guard.owns() && m_sharedMemory.data() && m_sharedMemory.size() > 0)
                std::memset(m_sharedMemory.data(), 0, static_cast<size_t>(m_sharedMemory.size()));
        } else if (!m_sharedMemory.isAttached()) {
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
    const int size = m_sharedMemory.isAttached() ? m_sharedMemory.size() : 0;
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
    auto *data = static_cast<char *>(m_sharedMemory.data());
    // The reader leaves the segment all zero once it has taken a path.
    if (!guard.owns() || data[0] != '\0')
        return false;
    std::memcpy(data, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

void MainWidget::readSharedMemorySlot()
{
    const int size = m_sharedMemory.isAttached() ? m_sharedMemory.size() : 0;
    if (size <= 0 || !m_isCreator)
        return;
    QByteArray bytes;
    {
        // A short wait: the poll runs on the GUI thread and comes again soon.
        platform::NamedLock::Guard guard(m_segmentLock, pollIntervalMs);
        if (!guard.owns())
            return;
        auto *data = static_cast<char *>(m_sharedMemory.data());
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
    openFile(path, QString(), false);
    emit showHostwidgetSignal();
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

void MainWidget::openFile(const QString &path, const QString &fileName, bool)
{
    LOG_TRACE("open %s", path.toUtf8().constData());
    emit openFileIndexSignal(path);
    if (path.isEmpty())
        return;
    if (!fileExists(path)) {
        LOG_ERROR("No file. filePath = %s, fileName = %s", qUtf8Printable(path), qUtf8Printable(fileName));
        return;
    }
    if (!m_documentPaths.contains(path)) {
        IOManager *io = IOManager::instance();
        io->writeOpenFilePath(dirOfPath(path));
        if (io->readXmlFile(path, fileName))
            m_documentPaths.append(path);
    }
    LOG_TRACE("filePath = %s", qUtf8Printable(path));
}

void MainWidget::releaseBeforeExit()
{
    if (m_sharedMemory.isAttached())
        m_sharedMemory.detach();
}

bool MainWidget::action_exit_triggered(bool)
{
    return true;
}

void MainWidget::fontIconAction_triggered()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    scene->setCreateItemType(GraphicsScene::FontIconItemType);
    scene->setOperateMode(GraphicsScene::CreateMode);
    // The icon tool's cursor picture in the program's cursor table.
    const int iconCursor = 9;
    if (QGraphicsView *view = scene->views().value(0))
        view->viewport()->setCursor(QCursor(QPixmap(ImageHelper::instance()->cursorPath(iconCursor))));
}

int MainWidget::getFileDetail(const QString &id, int fileType)
{
    LOG_TRACE("id = %s, fileType = %d", qUtf8Printable(id), fileType);
    m_fileDetailRequests.append({id, fileType});
    return 0;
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
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (columns.isEmpty() || !scene || !scene->getPaperItem())
        return;
    // Every bound segment starts at its column's first value.
    for (QGraphicsItem *item : scene->getPaperItem()->getAllChildItems()) {
        QGraphicsObject *object = item->toGraphicsObject();
        const int itemType = object ? object->property("itemtype").toInt() : 0;
        if (itemType != 5 && itemType != 7 && itemType != 8)
            continue;
        QStringList texts = object->property("textlist").toStringList();
        const QList<int> kinds = object->property("datasourcelist").value<QList<int>>();
        const QStringList keys = object->property("currentdatalist").toStringList();
        if (texts.size() != kinds.size() && texts.size() != keys.size())
            continue;
        const int segments = std::min({int(texts.size()), int(kinds.size()), int(keys.size())});
        for (int i = 0; i < segments; ++i) {
            if (kinds.at(i) == 1 && !keys.at(i).isEmpty())
                texts[i] = columns.value(keys.at(i)).value(0);
        }
        object->setProperty("textlist", texts);
    }
    databaseButton(1);
    firstRecord();
}

void MainWidget::firstRecord()
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        DataController::instance()->firstRecord(scene->getDataFileKey());
}

void MainWidget::previousRecord()
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        DataController::instance()->previousRecord(scene->getDataFileKey());
}

void MainWidget::nextRecord()
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        DataController::instance()->nextRecord(scene->getDataFileKey());
}

void MainWidget::lastRecord()
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        DataController::instance()->lastRecord(scene->getDataFileKey());
}

void MainWidget::setActionStateChanged(const QMap<int, QVariant> &map)
{
    for (auto state = map.cbegin(); state != map.cend(); ++state)
        m_actionStates.insert(state.key(), state.value());
    m_actionButtonEnable->setStateChanged(map, false);
}

void MainWidget::updateSelectionActionState(const QList<QGraphicsItem *> &selected)
{
    const int state = selected.isEmpty() ? 2 : selected.size() == 1 ? 3 : 4;
    QMap<int, QVariant> map = m_actionMaps->getActionMap(state);
    for (const QGraphicsItem *item : selected)
        if (const QGraphicsObject *object = item->toGraphicsObject();
            object && object->property("itemtype").toInt() == 5)
            map.insert(8203, true);
    m_actionButtonEnable->setStateChanged(map, false);
}

void MainWidget::addPropertyWidget(QWidget *panel)
{
    m_propertyWidget = panel;
    m_centerWidget->setPropertyWidget(panel);
}

void MainWidget::removePropertyWidget(QWidget *panel)
{
    m_centerWidget->removePropertyWidget(panel);
    if (m_propertyWidget == panel)
        m_propertyWidget = nullptr;
}

GraphicsView *MainWidget::createLabelTab(const PaperProperty &property)
{
    GraphicsScene *scene = createLabelTab(false, property, 0, QString(), QString(), QString());
    return static_cast<GraphicsView *>(scene->views().value(0));
}

GraphicsScene *MainWidget::createLabelTab(bool opened, PaperProperty paper, int kind, QString name,
                                          const QString &cloudId, const QString &fatherId)
{
    LOG_TRACE("kind = %d, name = %s", kind, qUtf8Printable(name));
    auto *view = new GraphicsView(this);
    auto *scene = new GraphicsScene(view);
    scene->setBackgroundBrush(QColor(QStringLiteral("#EBEBF0")));
    GraphicsScene::setCurrentScene(scene);
    view->setScene(scene);
    scene->setSceneRect(UnitConversion::getScreenRect());
    // An opened document keeps its own zoom; a new label fits the area.
    if (!opened)
        paper.zoomfactor = getFitZoomFactor(paper.w, paper.h, paper.rotate, paper.dpi);
    scene->createPaperItem(paper);
    scene->createItemFactories();
    connect(scene, &GraphicsScene::mouseMovePosSignal, this, &MainWidget::mouseMovePosSlot);
    connect(scene->undoStack(), &QUndoStack::canUndoChanged, this, &MainWidget::canUndoSlot);
    connect(scene->undoStack(), &QUndoStack::canRedoChanged, this, &MainWidget::canRedoSlot);
    if (PaperItem *paperItem = scene->getPaperItem()) {
        paperItem->setProperty("cloudId", cloudId);
        paperItem->setProperty("fatherId", fatherId);
        DatabaseManager::instance()->setCurrentId(scene->getDataFileKey());
        DatabaseManager::instance()->setCurrentFileName(paperItem->databaseFile());
    }
    m_labelViews.append(view);
    m_labelScenes.append(scene);
    return scene;
}

double MainWidget::getFitZoomFactor(double widthMM, double heightMM, int rotate, double dpi) const
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    const QGraphicsView *view = scene ? scene->views().value(0) : nullptr;
    const QSize area = view ? view->viewport()->size() : size();
    double w = UnitConversion::itemMMToPixel(widthMM, dpi);
    double h = UnitConversion::itemMMToPixel(heightMM, dpi);
    if (rotate == 90)
        std::swap(w, h);
    const auto fits = [&](double zoom) { return w * zoom <= area.width() && h * zoom <= area.height(); };
    double zoom = 0.4;
    while (fits(zoom * 1.25) && zoom * 1.25 <= 20)
        zoom *= 1.25;
    while (!fits(zoom) && zoom >= 0.4)
        zoom /= 1.25;
    return zoom;
}

void MainWidget::setPaperProperty(PaperProperty property)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    if (!paper)
        return;
    const QMap<QGraphicsItem *, int> rotations = scene->saveItemRotations();
    scene->clearItemRotations();
    IOManager::instance()->setPaperProperty(property);
    const double dpi = paper->property("dpi").toDouble();
    const double zoom = getFitZoomFactor(property.w, property.h, paper->rotate(), dpi);
    paper->setW(property.w);
    paper->setH(property.h);
    paper->setColcount(property.colcount);
    paper->setProperty("colspacing", property.colspacing);
    paper->setHoroffset(property.horoffset);
    paper->setVeroffset(property.veroffset);
    paper->setMoreselect(property.moreselect);
    paper->setShapeindex(property.shapeindex);
    paper->setZoomfactor(zoom);
    paper->setBgColor(property.bgcolor);
    paper->setbackground(property.background);
    paper->setBgUrl(property.bgurl);
    paper->setBackgroundImage(property.backgroundImage);
    if (QGraphicsView *view = scene->views().value(0))
        view->centerOn(paper);
    scene->restoreItemRotations(rotations);
}

void MainWidget::setPaperRotate(PaperItem *paper, int degrees)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene || !paper)
        return;
    paper->setRotate(degrees);
    if (QGraphicsView *view = scene->views().value(0))
        view->rotate(degrees == 0 ? -90 : degrees == 90 ? 90 : 0);
    paper->setZoomfactor(
        getFitZoomFactor(paper->w(), paper->h(), paper->rotate(), paper->property("dpi").toDouble()));
}

void MainWidget::action_allselect_triggered()
{
    if (GraphicsScene *scene = GraphicsScene::currentScene())
        emit scene->selectItemSignal();
}

namespace {

// The paper's settings as the label set-up edits them.
PaperProperty paperPropertyOf(const PaperItem *paper)
{
    PaperProperty property;
    property.w = paper->w();
    property.h = paper->h();
    property.colcount = paper->colcount();
    property.colspacing = paper->property("colspacing").toDouble();
    property.horoffset = paper->horoffset();
    property.veroffset = paper->veroffset();
    property.moreselect = paper->moreselect();
    property.shapeindex = paper->shapeindex();
    property.rotate = paper->rotate();
    property.zoomfactor = paper->zoomfactor();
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

void MainWidget::action_papersettings_triggered()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    if (!paper)
        return;
    auto *dialog = new NewFileBuild(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMode(NewFileBuild::ModifyLabel);
    const PaperProperty before = paperPropertyOf(paper);
    dialog->setPaperProperty(before);
    const QPointer<GraphicsScene> target(scene);
    connect(dialog, &NewFileBuild::modifyLabelSignal, this, [this, target, before](PaperProperty after) {
        if (!target || target != GraphicsScene::currentScene())
            return;
        setPaperProperty(after);
        target->undoStack()->push(new PaperPropertyUndoCommand(target->getPaperItem(), before, after));
    });
    dialog->open();
}

void MainWidget::canUndoSlot(bool canUndo)
{
    setActionStateChanged({{4098, canUndo}});
}

void MainWidget::canRedoSlot(bool canRedo)
{
    setActionStateChanged({{4099, canRedo}});
}

void MainWidget::downloadCloudFileSlot(const QString &path, const QVariant &info)
{
    const auto record = info.value<DownLoadFileInfo>();
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    if (record.kind != 4 || path.isEmpty() || !paper || paper->bgUrl() != record.url)
        return;
    paper->setbackground(path);
    paper->setBackgroundImage(GraphicsScene::loadBackgroundPicture(path));
}
