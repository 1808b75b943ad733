/*
 * Declares the download service. It is a QObject so that each task's requestFinished signal can
 * reach removeTask. It holds the running tasks in a list that m_mutex guards on every access,
 * including the const count.
 */
#pragma once

#include "IDownloadService.h"
#include "ServiceBase.h"

#include <QList>
#include <QMutex>
#include <QObject>

class DownloadTask;

class DownloadService : public QObject, public ServiceBase<IDownloadService>
{
    Q_OBJECT

public:
    DownloadService() = default;
    ~DownloadService() override;

    void uninit() override;
    int download(const DownloadRequest &request, void *userData, DownloadFinishedCallback finished,
                 DownloadProgressCallback progress, DownloadErrorCallback error) override;
    int cancel(void *userData) override;
    int cancelAll() override;

    int runningTaskCount() const;

private slots:
    void removeTask(DownloadTask *task);

private:
    void cancelTasks(const QList<DownloadTask *> &tasks);

    QList<DownloadTask *> m_tasks;
    mutable QMutex m_mutex;
};
