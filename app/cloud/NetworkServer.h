#pragma once

#include "DownLoadFileInfo.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QVariant>

// The program-wide downloader of cloud documents and cloud files, the refresher
// of the account record, and the holder of whether the cloud service is
// reachable (the host window's network check stores each result and announces
// changes). Everything runs on the GUI thread.
class NetworkServer : public QObject
{
    Q_OBJECT
public:
    // The numbers a document download is finished under.
    enum DocumentKind
    {
        PublicTemplate = 1,
        OwnDocument = 2,
        ProductTemplate = 3,
    };
    // The right that sends a document to fast printing instead of a tab.
    static constexpr int FastPrintAuthority = 10000;

    static NetworkServer *getInstance();

    // False until the first network check reports the network available.
    bool networkState() const { return m_networkState; }
    void setNetworkState(bool available) { m_networkState = available; }

    // Refreshes the account record from the cloud; sent only with a session.
    void getUserInfoRequest();

    // The record of the download that produced the local file; an empty record
    // when none did.
    DownLoadFileInfo getDownloadFileInfo(const QString &localPath) const;
    void addDownloadFileInfo(const QString &localPath, const DownLoadFileInfo &info);

    // Downloads the cloud file a FileItemData describes into the documents
    // folder as "id_name.ext" over https. The record waits under its URL until
    // downloadCloudFileSignal reports the file; a failed download drops it.
    void getCloudFileRequest(const QVariant &item);
    DownLoadFileInfo runningDownload(const QString &url) const;
    // Downloads asked for and not finished yet.
    int runningDownloadCount() const;
    // Where a download of the record is saved: "id_name.ext" inside folder,
    // or "" when the server's names cannot make a file name there.
    static QString cloudFileSavePath(const DownLoadFileInfo &info, const QString &folder);

    // A document of the user's cloud or of a shared project; a request map
    // carrying at least "file" (the https address) and "id".
    void getMyTemplateRequest(const QVariant &request);
    // A public template ("docType" 1) or a product template ("docType" 3).
    void getCloudTemplateRequest(const QVariant &request);
    // The meta map a downloaded document of the kind opens with.
    static QVariantMap templateMeta(const QVariantMap &request, int kind);
    // Documents whose download runs.
    bool isTemplateRequestRunning(const QString &url) const;

    // The product template with every prompted segment filled from the
    // prompt values, texts that outgrow their width made taller; empty when
    // the bytes are no XML.
    static QByteArray replaceProductInfoDDL(const QByteArray &xml);

    // The machine's identity as one compact JSON text; "" without the context
    // or the machine-information service.
    static QString getDeviceInfo();

signals:
    void openTemplateSignal(const QString &url, const QString &id);
    void setAboutInfomationSignal(const QByteArray &byteArray);
    void tabIndexChangedSignal(int index);
    void logoutSignal();
    void networkStateChange(bool state);
    void downloadCloudFileSignal(const QString &localPath, const QVariant &info);
    void downloadTemplateFinishedSignal(const QString &url, const QByteArray &byteArray, int docType);
    void downloadCloudFileFinishedSignal(const QString &url, const QString &filename);
    void openPrintPreviewPageSignal(int authority);
    void fastPrintSignal(const QString &idOrName, const QString &xmlData, const QVariant &meta);
    // A document asked for opens nothing: its download failed, or its bytes
    // are no readable document. url is the request's "file".
    void downloadTemplateFailedSignal(const QString &url, const QString &id);

public slots:
    void downloadTemplateFinishedSlot(const QString &url, const QByteArray &data, int docType);
    void aboutInfomationRequestSlot(const QByteArray &byteArray);
    void downloadCloudFileFinishedSlot(const QString &url, const QString &filename);

private:
    NetworkServer();

    static int getUserInfoCallback(const char *url, int code, const char *data, void *receiver);
    static int downloadFileFinished(const QString &url, const QByteArray &data, void *receiver);
    static int downloadFileError(const QString &url, int code, void *receiver);
    template <int Kind>
    static int downloadTemplateFinished(const QString &url, const QByteArray &data, void *receiver);
    static int downloadTemplateError(const QString &url, int code, void *receiver);

    void startTemplateDownload(const QVariant &request, int kind);
    QVariantMap takeTemplateRequest(const QString &url);
    void failTemplate(const QVariantMap &request);
    void openDownloadedTemplate(const QVariantMap &request, QByteArray data, int kind);
    void dropRunningDownload(const QString &url);

    bool m_networkState = false;
    mutable QMutex m_templateMutex;
    QMap<QString, QVariant> m_templateRequests;
    mutable QMutex m_downloadsMutex;
    QHash<QString, DownLoadFileInfo> m_downloads;
    QHash<QString, DownLoadFileInfo> m_runningDownloads;
};
