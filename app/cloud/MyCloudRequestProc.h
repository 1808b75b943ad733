#pragma once

#include "CloudRequestFrame.h"
#include "Singleton.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// The user's own cloud storage ("my cloud"): listing, folders, rename, delete,
// move and copy, uploads with their registration, and downloads into a folder
// the user picks. Operations take a page's JSON text and report through signals;
// the process-wide instance serves the label manager, private children serve the
// open and save page.
class MyCloudRequestProc : public QObject, public Singleton<MyCloudRequestProc>
{
    Q_OBJECT

public:
    // Response kinds: the request a reply answers.
    enum Kind
    {
        ListKind = 1,
        CreateFolderKind = 2,
        RenameKind = 3,
        DeleteKind = 4,
        PasteKind = 5,
        UploadDocumentsKind = 6,
        UploadFilesKind = 7,
        RegisterKind = 8,
        OpenFileKind = 9,
        ShareFileKind = 10,
        ShareFolderKind = 11,
    };
    // The registration that waits for its reply; folderType -1 when none.
    struct ParkedUpload
    {
        int folderType = -1;
        int folderId = 0;
        QString uploadData;
    };

    explicit MyCloudRequestProc(QObject *parent = nullptr);

    void getCloudData(const QString &json);
    void createNewFolder(const QString &json);
    void renameFolderOrFile(const QString &json);
    void deleteFolderOrFile(const QString &json);
    void pasteFolderOrFile(const QString &json);
    void uploadFile(const QString &json);
    void download(const QString &json);
    void downloadFilePath(const QString &json, const QString &directory);
    void batchDownload(const QString &json);

    void responseProc(int kind, const char *url, int httpCode, const char *data);
    void uploadDocumentResult(const QJsonObject &reply);
    void uploadFilesResult(const QJsonObject &reply);
    void sendUploadFilesData(const QString &uploadData, const QString &eventSuffix);
    void insertsFileResult(int code);

    int getStatus() const { return status; }
    ParkedUpload getParkedUpload() const { return parkedUpload; }

signals:
    void errCodeSignal(int errCode);
    void myCloudResponseDataSignal(int kind, const QVariant &data);
    // Answered by the directly connected receiver: the files to upload.
    QStringList getLocalFilesSignal(QString title, QString filter);
    void hasReachLimitSignal();
    void willReachLimitSignal(int total, int count);
    void updateMyCloudDataSignal();
    // Answered by the directly connected receiver: the download folder.
    QString getExistingDirectorySignal();

private:
    struct Download
    {
        QString url;
        QString target;
    };

    CloudRequestFrame::ReplyHandler replyOf(int kind);
    int sendTo(const CloudRequestFrame &frame, int kind, CloudRequestFrame::Method method,
               CloudRequestFrame::Endpoint endpoint, const QByteArray &body);
    // Checks the chosen files and joins them for the HTTPS service; false when
    // the upload must stop.
    bool checkUploadList(const QStringList &paths, int folderType, QString &fileList);
    void registrationReply(const CloudReply &reply);
    // The download a page entry asks for inside directory; no target when its
    // names give none.
    Download downloadOf(const QVariantMap &entry, const QString &directory) const;
    void startDownloads(const QList<Download> &downloads);

    int status = 0;
    QMap<QString, int> excelIdMap;
    ParkedUpload parkedUpload;
};
