#include "MainWidget.h"

#include "ActionButtonEnable.h"
#include "ActionMaps.h"
#include "DownLoadFileInfo.h"
#include "GraphicsScene.h"
#include "GraphicsView.h"
#include "NetworkServer.h"
#include "NewFileBuild.h"
#include "PaperItem.h"
#include "PaperPropertyUndoCommand.h"
#include "UnitConversion.h"
#include "IOManager.h"
#include "ImageHelper.h"
#include "Log.h"
#include "PathHelpers.h"
#include "UserLoginDataProc.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsView>
#include <QPixmap>
#include <QThread>
#include <QTimer>
#include <QUndoStack>
#include <cstring>

namespace {

bool isLabelDocument(const QString &path)
{
    return path.toLower().contains(".tsr");
}

} // namespace

MainWidget::MainWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName("mainWidget");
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
}

MainWidget::~MainWidget()
{
    // The documents go before the objects their scenes report to.
    qDeleteAll(m_labelViews);
    m_labelViews.clear();
    releaseBeforeExit();
}

bool MainWidget::isAnotherInstanceRunning()
{
    QSharedMemory probe(sharedMemoryKey);
    if (!probe.attach())
        return false;
    // Detaching as the last user removes a segment whose creator crashed.
    probe.detach();
    if (!probe.attach())
        return false;
    probe.detach();
    return true;
}

bool MainWidget::initSharedMemory()
{
    m_sharedMemory.setKey(sharedMemoryKey);
    bool anotherRuns = false;
    if (isAnotherInstanceRunning() && m_sharedMemory.attach(QSharedMemory::ReadWrite)) {
        anotherRuns = true;
    } else {
        m_sharedMemory.create(sharedMemorySize, QSharedMemory::ReadWrite);
        m_isCreator = true;
        if (m_sharedMemory.lock()) {
            if (m_sharedMemory.data() && m_sharedMemory.size() > 0)
                std::memset(m_sharedMemory.data(), 0, static_cast<size_t>(m_sharedMemory.size()));
            m_sharedMemory.unlock();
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
    const int size = m_sharedMemory.size();
    if (size <= 0 || m_isCreator)
        return false;
    const QByteArray bytes = path.toUtf8();
    if (bytes.size() + 1 > size) {
        LOG_ERROR("path too long to hand over: %s", bytes.constData());
        return false;
    }
    // The first instance may be busy, or gone while its segment lives on.
    const QDeadlineTimer deadline(handOverTimeoutMs);
    while (!deadline.hasExpired()) {
        if (!m_sharedMemory.lock())
            return false;
        auto *data = static_cast<char *>(m_sharedMemory.data());
        if (data[0] == '\0') {
            std::memcpy(data, bytes.constData(), static_cast<size_t>(bytes.size()));
            m_sharedMemory.unlock();
            LOG_TRACE("path = %s", bytes.constData());
            return true;
        }
        m_sharedMemory.unlock();
        QThread::msleep(handOverStepMs);
    }
    LOG_ERROR("the running instance did not take %s in time", bytes.constData());
    return false;
}

void MainWidget::readSharedMemorySlot()
{
    const int size = m_sharedMemory.size();
    if (size <= 0 || !m_sharedMemory.lock())
        return;
    auto *data = static_cast<char *>(m_sharedMemory.data());
    const QByteArray bytes(data, static_cast<int>(strnlen(data, static_cast<size_t>(size))));
    std::memset(data, 0, static_cast<size_t>(size));
    m_sharedMemory.unlock();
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
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (!fileExists(arguments.at(i)))
            continue;
        QString path = arguments.at(i);
        path.replace('\\', '/');
        if (!isLabelDocument(path))
            continue;
        if (writeSharedMemory(path))
            emit exitSignal();
        else
            openFile(path, QString(), false);
    }
}

void MainWidget::openFile(const QString &path, const QString &, bool)
{
    LOG_TRACE("open %s", path.toUtf8().constData());
    emit openFileRequested(path);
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

void MainWidget::setActionStateChanged(const QMap<int, QVariant> &map)
{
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
}

GraphicsView *MainWidget::createLabelTab(const PaperProperty &property)
{
    auto *view = new GraphicsView(this);
    auto *scene = new GraphicsScene(view);
    scene->setBackgroundBrush(QColor(QStringLiteral("#EBEBF0")));
    GraphicsScene::setCurrentScene(scene);
    view->setScene(scene);
    scene->setSceneRect(UnitConversion::getScreenRect());
    PaperProperty record = property;
    record.zoomfactor = getFitZoomFactor(record.w, record.h, record.rotate, record.dpi);
    scene->createPaperItem(record);
    scene->createItemFactories();
    connect(scene, &GraphicsScene::mouseMovePosSignal, this, &MainWidget::mouseMovePosSlot);
    connect(scene->undoStack(), &QUndoStack::canUndoChanged, this, &MainWidget::canUndoSlot);
    connect(scene->undoStack(), &QUndoStack::canRedoChanged, this, &MainWidget::canRedoSlot);
    m_labelViews.append(view);
    return view;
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
