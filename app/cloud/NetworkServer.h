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

    // Downloads the cloud file a FileItemData describes into the documents
    // folder as "id_name.ext"; only http and https addresses are fetched. The
    // record waits under its URL until downloadCloudFileSignal reports the file.
    void getCloudFileRequest(const QVariant &item);
    DownLoadFileInfo runningDownload(const QString &url) const;
    // Downloads asked for and not finished yet.
    int runningDownloadCount() const;
    // Where a download of the record is saved: "id_name.ext" inside folder,
    // or "" when the server's names cannot make a file name there.
    static QString cloudFileSavePath(const DownLoadFileInfo &info, const QString &folder);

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
    QHash<QString, DownLoadFileInfo> m_runningDownloads;
};
