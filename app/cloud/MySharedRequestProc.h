#pragma once

#include "CloudRequestFrame.h"
#include "FileItemData.h"
#include "Singleton.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariant>

// The requests of shared projects: listing, folders, rename, move, delete, the
// details of a shared document before it opens, share cancels and leaving or
// ending a project, and uploads into shared folders from the local disk or the
// user's own cloud. Results leave through signals carrying the reply text.
class MySharedRequestProc : public QObject, public Singleton<MySharedRequestProc>
{
    Q_OBJECT

public:
    // Share types: the user's own sharing space, or a project shared with them.
    enum ShareType
    {
        OwnSpace = 1,
        SharedWithMe = 2,
    };
    // Where an upload or copy goes; each request keeps the one it was sent with.
    struct UploadContext
    {
        int projectId = 0;
        int folderId = 0;
        int fileType = 1;
        int shareType = 1;
        QMap<QString, int> excelIds; // of the label documents it uploads
    };

    explicit MySharedRequestProc(QObject *parent = nullptr);

    void getShareList(int projectId, int folderId, int fileType, int shareType, const QString &keyword);
    void createNewFolderShare(const QVariant &args);
    void newShareFolder(const QString &folderName, int fileType, int fatherId, int projectId, int shareType);
    void deleteShareFile(const QVariant &jsonText);
    void renameShare(const QVariant &args);
    void renameShareFolder(const QString &newName, int id, int fileType, int projectId, int shareType);
    void renameShareFile(const QString &newName, int id, int fileType, int shareType);
    void pasteFolderOrFile(const QVariant &args);
    void shareFileMove(const QString &pasteData, int folderId, int fileType, int projectId, int shareType);
    void openFile(const QVariant &args);
    void shareFileDetail(int id, int fileType, int type, int projectId, int shareType);
    void cancelShareFile(const QVariant &args);
    void overSharedFolder(int projectId, int type);

    // Keeps the target of the following uploads and asks for the files.
    void uploadFileShare(const QVariant &args);
    void insertFilesToShare(const QString &json, int fileType);
    void insertLabelToShare(const QString &fileJson, int fatherId, int projectId);
    void insertDbToShare(const QString &fileJson, int fatherId, int projectId);

    // Reply handlers; kind is the request's share type where it has one.
    void getShareListResponse(int kind, int httpCode, const char *data);
    void createFolderResponse(int kind, int httpCode, const char *data);
    void deleteShareFileResponse(int kind, int httpCode, const char *data);
    void renameShareFolderResponse(int kind, int httpCode, const char *data);
    void shareFileMoveResponse(int kind, int httpCode, const char *data);
    void shareFileDetailResponse(int httpCode, const char *data);
    void cancelShareFileResponse(int httpCode, const char *data);
    void uploadFileFromLocalResponse(const UploadContext &context, int httpCode, const char *data);
    void insertDbToShareCallback(const UploadContext &context, int httpCode, const char *data);
    void uploadFileFromCloudResponse(const UploadContext &context, int httpCode, const char *data);

    UploadContext uploadContext() const;
    int pendingOpenCount() const;

public slots:
    void uploadFileFromMyCloudSlot(const QList<FileItemData> &fileList);
    // 0 handed to the HTTPS service, 1 a file is empty, 2 a file is too large,
    // -1 nothing to upload or nothing sent.
    int uploadLocalFileToSharedSlot(const QStringList &fileList, int fileType);

signals:
    void errCodeSignal(int errCode);
    void openSharedFolderListSignal(const QVariant &data);
    void changedSharedRootFolderSignal();
    void hasReachLimitSignal();
    void openFileSignal(const QVariant &data);
    void nonExistSharedFileSignal();
    void sharedFolderSignal(const QVariant &data);
    void createNewFolderSignal(const QVariant &data);
    void uploadFileSignal(const QVariant &fileType);
    void uploadFileSuccessSignal();
    void deleteFileSignal(const QVariant &data);
    void renameFolderOrFileSignal(const QVariant &data);
    void pasteFolderOrFileSignal(const QVariant &data);
    void cancelShareFileSignal(const QVariant &data);
    void quitSharedFolderSignal(const QVariant &data);
    void overSharedFolderSignal(const QVariant &data);
    void reloadSignal();
    void updateCloudSpaceSignal();

private:
    using SharedHandler = void (MySharedRequestProc::*)(int kind, int httpCode, const char *data);

    // Sends with the reply going to handler under the share type; share types
    // other than 1 and 2 send nothing.
    void sendByShareType(const CloudRequestFrame &frame, CloudRequestFrame::Endpoint endpoint,
                         const QByteArray &body, int shareType, SharedHandler handler);
    void sendInsert(CloudRequestFrame::Endpoint endpoint, const QString &fileJson, const UploadContext &context);
    void insertToShare(const QString &json, const UploadContext &context);
    // A reply code that no table row handles: logged and reported.
    void reportCode(const char *caller, int code);
    // The rename and move replies: changed and a reload on success, 1089 by
    // share type.
    void changeReply(const char *caller, int shareType, const CloudReply &reply,
                     void (MySharedRequestProc::*changed)(const QVariant &));
    // 1089, the storage limit, by share type.
    void reportStorageLimit(int shareType);
    // The codes other than 100 of the upload, insert and copy replies; true for 100.
    bool uploadReplySucceeded(const UploadContext &context, const CloudReply &reply, const char *caller);
    // The success of an insert or a copy.
    void uploadDone(const UploadContext &context);
    void forgetPendingOpens();

    QMap<QString, int> excelIdMap;
    int uploadProjectId = 0;
    int uploadFolderId = 0;
    int uploadFileType = 1;
    int uploadShareType = 1;
    QMap<int, QVariant> pendingOpenFiles;
    mutable QMutex pendingOpenMutex;
};
