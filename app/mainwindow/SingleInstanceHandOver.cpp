#include "SingleInstanceHandOver.h"

#include "Log.h"
#include "MainWidget.h"
#include "PathHelpers.h"
#include "StartupSupport.h"
#include "UserSegment.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <cstring>

namespace {

bool isLabelDocument(const QString &path)
{
    return path.toLower().contains(".tsr");
}

} // namespace

SingleInstanceHandOver::SingleInstanceHandOver(MainWidget *window) : QObject(window), m_window(window) {}

QString SingleInstanceHandOver::sharedMemoryNativeKey()
{
    return UserSegment::nativeKey(MainWidget::sharedMemoryKey);
}

bool SingleInstanceHandOver::isAnotherInstanceRunning()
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

bool SingleInstanceHandOver::attachOwnSegment(const QString &key)
{
    if (!m_sharedMemory->attach(QSharedMemory::ReadWrite))
        return false;
    if (UserSegment::isOwnSegment(key))
        return true;
    m_sharedMemory->detach();
    LOG_ERROR("the single-instance segment %s is not this user's; running alone", key.toUtf8().constData());
    return false;
}

bool SingleInstanceHandOver::initSharedMemory()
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
        } else if (!UserSegment::isOwnSegment(key) && m_sharedMemory->create(MainWidget::sharedMemorySize)) {
            m_isCreator = true;
            platform::NamedLock::Guard guard(m_segmentLock, MainWidget::segmentLockMs);
            if (guard.owns() && m_sharedMemory->data() && m_sharedMemory->size() > 0)
                std::memset(m_sharedMemory->data(), 0, static_cast<size_t>(m_sharedMemory->size()));
        } else if (!m_sharedMemory->isAttached()) {
            LOG_ERROR("the single-instance segment %s is taken; running alone", key.toUtf8().constData());
        }
    }
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        connect(m_pollTimer, SIGNAL(timeout()), this, SLOT(readSharedMemory()));
    }
    m_pollTimer->start(MainWidget::pollIntervalMs);
    return anotherRuns;
}

bool SingleInstanceHandOver::writeSharedMemory(const QString &path)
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
    const QDeadlineTimer deadline(MainWidget::handOverTimeoutMs);
    while (!deadline.hasExpired()) {
        if (placeInSegment(bytes)) {
            LOG_TRACE("path = %s", bytes.constData());
            return true;
        }
        QThread::msleep(MainWidget::handOverStepMs);
    }
    LOG_ERROR("the running instance did not take %s in time", bytes.constData());
    return false;
}

bool SingleInstanceHandOver::placeInSegment(const QByteArray &bytes)
{
    platform::NamedLock::Guard guard(m_segmentLock, MainWidget::segmentLockMs);
    auto *data = static_cast<char *>(m_sharedMemory->data());
    // The reader leaves the segment all zero once it has taken a path.
    if (!guard.owns() || data[0] != '\0')
        return false;
    std::memcpy(data, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

void SingleInstanceHandOver::readSharedMemory()
{
    const int size = m_sharedMemory && m_sharedMemory->isAttached() ? m_sharedMemory->size() : 0;
    if (size <= 0 || !m_isCreator)
        return;
    QByteArray bytes;
    {
        // A short wait: the poll runs on the GUI thread and comes again soon.
        platform::NamedLock::Guard guard(m_segmentLock, MainWidget::pollIntervalMs);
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
    emit m_window->showHostwidgetSignal();
    QTimer::singleShot(0, this, [this, path] { m_window->openFile(path, QString(), false); });
}

void SingleInstanceHandOver::startOpenArgumentsTimer()
{
    if (!m_argumentsTimer) {
        m_argumentsTimer = new QTimer(this);
        connect(m_argumentsTimer, SIGNAL(timeout()), this, SLOT(openArgumentFiles()));
    }
    m_argumentsTimer->start(MainWidget::pollIntervalMs);
}

void SingleInstanceHandOver::openArgumentFiles()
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
            m_window->openFile(path, QString(), false);
    }
    // Once, after every path: the window closes on the first.
    if (handedOver)
        emit m_window->exitSignal();
}

void SingleInstanceHandOver::release()
{
    if (m_sharedMemory && m_sharedMemory->isAttached())
        m_sharedMemory->detach();
}
