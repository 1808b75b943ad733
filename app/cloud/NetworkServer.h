#pragma once

#include "DownLoadFileInfo.h"

#include <QHash>
#include <QMutex>
#include <QObject>

// The program-wide holder of whether the cloud service is reachable (the host
// window's network check stores each result and announces changes) and of the
// records of finished downloads.
class NetworkServer : public QObject
{
    Q_OBJECT
public:
    static NetworkServer *getInstance();

    // False until the first network check reports the network available.
    bool networkState() const { return m_networkState; }
    void setNetworkState(bool available) { m_networkState = available; }

    // The record of the download that produced the local file; an empty record
    // when none did.
    DownLoadFileInfo getDownloadFileInfo(const QString &localPath) const;
    void addDownloadFileInfo(const QString &localPath, const DownLoadFileInfo &info);

    // Downloads the cloud file of the record (a FileItemData) into the
    // documents folder as "<id>_<name>.<ext>"; downloadCloudFileSignal reports
    // the finished file. Only http and https addresses are fetched.
    void getCloudFileRequest(const QVariant &item);
    // Where a download of the record is saved; empty when the record's name
    // would leave the folder.
    static QString cloudFilePath(const DownLoadFileInfo &info);
    // Downloads asked for and not finished yet.
    int runningDownloadCount() const { return m_runningDownloads.size(); }

signals:
    void networkStateChange(bool available);
    void downloadCloudFileSignal(const QString &localPath, const QVariant &info);
    void downloadCloudFileFinishedSignal(const QString &url, const QString &fileName);

public slots:
    void downloadCloudFileFinishedSlot(const QString &url, const QString &fileName);

private:
    NetworkServer();

    bool m_networkState = false;
    mutable QMutex m_downloadsMutex;
    QHash<QString, DownLoadFileInfo> m_downloads;
    QHash<QString, DownLoadFileInfo> m_runningDownloads; // by address
};
