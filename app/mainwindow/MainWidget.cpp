#include "MainWidget.h"

#include "DataController.h"
#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "ImageHelper.h"
#include "Log.h"
#include "PaperItem.h"
#include "PathHelpers.h"
#include "UserLoginDataProc.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QPixmap>
#include <QThread>
#include <QTimer>
#include <algorithm>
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
    // The data-source registry belongs to the main window's thread.
    DatabaseManager *registry = DatabaseManager::instance();
    connect(registry, &DatabaseManager::buttonAsh, this, &MainWidget::databaseButton);
    connect(registry, &DatabaseManager::loadDatabaseFinishedSignal, this, &MainWidget::loadDatabaseFinishedSlot);
    databaseButton(0);
}

MainWidget::~MainWidget()
{
    releaseBeforeExit();
    DatabaseManager::destroyInstance();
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

void MainWidget::setActionStateChanged(const QMap<int, QVariant> &states)
{
    for (auto state = states.cbegin(); state != states.cend(); ++state)
        m_actionStates.insert(state.key(), state.value());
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
