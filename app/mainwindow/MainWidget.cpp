#include "MainWidget.h"

#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "ImageHelper.h"
#include "Log.h"
#include "PaperItem.h"
#include "PathHelpers.h"
#include "UnitConversion.h"
#include "UserLoginDataProc.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsView>
#include <QPixmap>
#include <QThread>
#include <QTimer>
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
    if (!mainWidgetInstance)
        mainWidgetInstance = this;
    IOManager *settings = IOManager::instance();
    settings->readFilePathConfig();
    if (settings->readInstallFlag().isEmpty())
        settings->writeInstallFlag();
    // A click on an icon in the icon picker arms the icon tool.
    connect(&UserLoginDataProc::getInstance(), &UserLoginDataProc::createFontIconSignal, this,
            &MainWidget::fontIconAction_triggered);
}

MainWidget::~MainWidget()
{
    releaseBeforeExit();
    if (mainWidgetInstance == this)
        mainWidgetInstance = nullptr;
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

void MainWidget::openFile(const QString &path, const QString &fileName, bool)
{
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

GraphicsScene *MainWidget::createLabelTab(bool opened, PaperProperty paper, int kind, QString name,
                                          const QString &cloudId, const QString &fatherId)
{
    LOG_TRACE("kind = %d, name = %s", kind, qUtf8Printable(name));
    auto *scene = new GraphicsScene(this);
    GraphicsScene::setCurrentScene(scene);
    if (!opened)
        paper.zoomfactor = getFitZoomFactor(paper.w, paper.h, paper.rotate, paper.dpi);
    scene->createPaperItem(paper);
    scene->createItemFactories();
    if (PaperItem *paperItem = scene->getPaperItem()) {
        paperItem->setProperty("cloudId", cloudId);
        paperItem->setProperty("fatherId", fatherId);
        DatabaseManager::instance()->setCurrentId(scene->getDataFileKey());
        DatabaseManager::instance()->setCurrentFileName(paperItem->databaseFile());
    }
    m_labelScenes.append(scene);
    return scene;
}

double MainWidget::getFitZoomFactor(double widthMm, double heightMm, int rotated, double dpi) const
{
    // The tab area is this window until the frame around the tabs is built.
    const double pw = UnitConversion::mmToPixel(widthMm, dpi);
    const double ph = UnitConversion::mmToPixel(heightMm, dpi);
    const int availableWidth = width() - kTabMargin - kSidePanelWidth;
    const int availableHeight = height() - kTabMargin;
    const double ex = rotated != 0 ? ph : pw;
    const double ey = rotated != 0 ? pw : ph;
    double zoom = kLowestFitZoom;
    while (availableWidth > ex * zoom * kZoomStep && availableHeight > ey * zoom * kZoomStep &&
           zoom * kZoomStep <= kHighestZoom)
        zoom *= kZoomStep;
    return zoom;
}

int MainWidget::getFileDetail(const QString &id, int fileType)
{
    LOG_TRACE("id = %s, fileType = %d", qUtf8Printable(id), fileType);
    m_fileDetailRequests.append({id, fileType});
    return 0;
}
