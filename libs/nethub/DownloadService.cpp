/*
 * Runs downloads as DownloadTask objects kept in a list guarded by a mutex. A task that finishes
 * removes itself through its requestFinished signal and is deleted later. cancel and cancelAll
 * instead take tasks out of the list under the lock, abort them outside it and delete them at
 * once. Both uninit and destruction cancel whatever is left.
 */
#include "DownloadService.h"

#include "DownloadTask.h"

#include <new>

DownloadService::~DownloadService()
{
    cancelAll();
}

void DownloadService::uninit()
{
    cancelAll();
    ServiceBase<IDownloadService>::uninit();
}

int DownloadService::download(const DownloadRequest &request, void *userData,
                              DownloadFinishedCallback finished, DownloadProgressCallback progress,
                              DownloadErrorCallback error)
{
    auto *task = new (std::nothrow) DownloadTask;
    if (!task)
        return -1;
    // With a direct connection, removeTask runs inside the task's own finished handler, which is
    // why it deletes with deleteLater.
    connect(task, &DownloadTask::requestFinished, this, &DownloadService::removeTask, Qt::DirectConnection);
    task->setCallbacks(finished, progress, error);
    task->setUserData(userData);
    if (task->downloadFile(request.url, request.saveFile, request.toFile, request.maxBytes) != 0) {
        delete task; // never started: nothing will report or remove it
        return -1;
    }
    QMutexLocker locker(&m_mutex);
    m_tasks.append(task);
    return 0;
}

int DownloadService::cancel(void *userData)
{
    QList<DownloadTask *> matching;
    {
        QMutexLocker locker(&m_mutex);
        for (DownloadTask *task : qAsConst(m_tasks)) {
            if (task->userData() == userData)
                matching.append(task);
        }
        for (DownloadTask *task : qAsConst(matching))
            m_tasks.removeOne(task);
    }
    // Tasks are aborted only after the lock is released. Aborting emits requestFinished at once,
    // and removeTask takes the same mutex.
    cancelTasks(matching);
    return 0;
}

int DownloadService::cancelAll()
{
    QList<DownloadTask *> all;
    {
        QMutexLocker locker(&m_mutex);
        // Swapping empties the shared list in one step while the lock is held.
        all.swap(m_tasks);
    }
    cancelTasks(all);
    return 0;
}

// Aborting reports at once, so each task is done when cancel returns and can go
// here, outside its own handler.
void DownloadService::cancelTasks(const QList<DownloadTask *> &tasks)
{
    for (DownloadTask *task : tasks) {
        task->cancel();
        delete task;
    }
}

void DownloadService::removeTask(DownloadTask *task)
{
    {
        QMutexLocker locker(&m_mutex);
        m_tasks.removeOne(task);
    }
    task->deleteLater();
}

int DownloadService::runningTaskCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_tasks.size();
}
