/*
 * Sends requests on shared project spaces from a page's arguments, given as a variant map or a
 * JSON object, and turns the replies into signals. sendByShareType sends only for the OwnSpace and
 * SharedWithMe share types and hands the share type to the reply handler, so a reply knows which
 * space it changed. Uploads take two steps: the files are sent, then inserted into the share. The
 * insert uses an UploadContext captured by value in the reply handler, built from the target that
 * uploadFileShare stored. Opening a document parks the page's arguments in pendingOpenFiles, under
 * a mutex, until the detail reply for that id arrives and fills in the file fields. Failures are
 * logged and emitted through errCodeSignal, except the storage limit code, which is reported
 * according to the share type.
 */
#include "MySharedRequestProc.h"

#include "IOManager.h"
#include "IPrefStoreService.h"
#include "MessageWidget.h"
#include "PathHelpers.h"
#include "UploadFileCheck.h"
#include "UploadRegistration.h"
#include "UrlCoding.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>

using Method = CloudRequestFrame::Method;
using Endpoint = CloudRequestFrame::Endpoint;

namespace {

// Failure code that changeReply and uploadReplySucceeded report through reportStorageLimit instead
// of as a plain error.
const int CodeStorageLimit = 1089;
// A list reply with this code emits changedSharedRootFolderSignal alone, without errCodeSignal.
const int CodeRootFolderGone = -1;
// fileType 1 picks the label endpoints and document registration; fileType 2 picks the data file
// ones.
const int LabelDocuments = 1;
const int DataFiles = 2;

QVariantMap mapOf(const QVariant &args)
{
    if (args.userType() == QMetaType::QJsonObject)
        return args.toJsonObject().toVariantMap();
    return args.toMap();
}

// Missing keys read as 0 here and as "" through textOf, so absent fields are sent with those
// values.
int intOf(const QVariantMap &args, const char *key)
{
    return args.value(QLatin1String(key)).toInt();
}

QString textOf(const QVariantMap &args, const char *key)
{
    return args.value(QLatin1String(key)).toString();
}

// Which rename request a page's entry asks for.
enum class RenameTarget
{
    None,
    Folder,
    File,
};

struct RenameRow
{
    int fileType;
    bool keywordsMatter; // a non-empty "keyWorks" sends nothing
};

// Only types 1 and 2 can be renamed. Label entries refuse when keyWorks is non-empty; data files
// ignore it.
const RenameRow RenameRows[] = {{LabelDocuments, true}, {DataFiles, false}};

// E.g. fileType 1 with keywords gives None; fileType 2 gives Folder with isFolder 0 and File with
// 1; fileType 3 gives None.
RenameTarget renameTarget(int fileType, bool hasKeywords, int isFolder)
{
    for (const RenameRow &row : RenameRows) {
        if (row.fileType != fileType)
            continue;
        if (row.keywordsMatter && hasKeywords)
            return RenameTarget::None;
        return isFolder == 0 ? RenameTarget::Folder : RenameTarget::File;
    }
    return RenameTarget::None;
}

} // namespace

MySharedRequestProc::MySharedRequestProc(QObject *parent) : QObject(parent)
{
}

MySharedRequestProc::UploadContext MySharedRequestProc::uploadContext() const
{
    // A snapshot of the stored upload target. Reply handlers capture it by value, so a reply is
    // registered with the target its request was made for, even if uploadFileShare stores a new
    // one meanwhile.
    return UploadContext{uploadProjectId, uploadFolderId, uploadFileType, uploadShareType, excelIdMap};
}

int MySharedRequestProc::pendingOpenCount() const
{
    // Every access to pendingOpenFiles in this class takes pendingOpenMutex.
    QMutexLocker lock(&pendingOpenMutex);
    return pendingOpenFiles.size();
}

void MySharedRequestProc::sendByShareType(const CloudRequestFrame &frame, Endpoint endpoint, const QByteArray &body,
                                          int shareType, SharedHandler handler)
{
    // Any other share type drops the request silently, with no reply and no signal.
    if (shareType != OwnSpace && shareType != SharedWithMe)
        return;
    // The handler is a member pointer. The share type is passed as its first argument, which the
    // handlers name kind.
    frame.send(Method::Post, endpoint, body, this, [this, handler, shareType](const char *, int code, const char *data) {
        (this->*handler)(shareType, code, data);
    });
}

void MySharedRequestProc::reportCode(const char *caller, int code)
{
    // Logs under the caller name passed in, then emits the code to the page.
    writeLog(TESSRA_LOG_MODULE, LogLevel::Error, caller, __LINE__, "code = %d", code);
    emit errCodeSignal(code);
}

void MySharedRequestProc::reportStorageLimit(int shareType)
{
    // SharedWithMe reports the code itself through errCodeSignal, and OwnSpace reports through
    // hasReachLimitSignal. Other share types report nothing.
    if (shareType == SharedWithMe)
        emit errCodeSignal(CodeStorageLimit);
    else if (shareType == OwnSpace)
        emit hasReachLimitSignal();
}

// ---- list, folders, rename, move, delete -----------------------------------------------------------

void MySharedRequestProc::getShareList(int projectId, int folderId, int fileType, int shareType,
                                       const QString &keyword)
{
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    // shareType is used twice: as type in the body, and as the selector in sendByShareType.
    QByteArray body = "type=" + formValue(shareType) + "&fileType=" + formValue(fileType) +
                      "&fatherId=" + formValue(folderId) + "&projectId=" + formValue(projectId);
    if (!keyword.isEmpty())
        body += "&keyword=" + formValue(keyword);
    sendByShareType(frame, &IPrefStoreService::getShareProjectList, body, shareType,
                    &MySharedRequestProc::getShareListResponse);
}

void MySharedRequestProc::getShareListResponse(int, int httpCode, const char *data)
{
    // Null data is refused here, before readSharedReply; the other handlers pass data on as it
    // comes.
    if (!data) {
        LOG_ERROR("NULL == data");
        return;
    }
    const CloudReply reply = CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data);
    if (!reply.hasCode())
        return;
    if (reply.succeeded()) {
        emit openSharedFolderListSignal(reply.text());
        return;
    }
    // A vanished root folder only tells the page to change folders. Any other failure does that
    // and also emits the code.
    if (reply.code == CodeRootFolderGone) {
        emit changedSharedRootFolderSignal();
        return;
    }
    LOG_ERROR("code = %d", reply.code);
    emit changedSharedRootFolderSignal();
    emit errCodeSignal(reply.code);
}

void MySharedRequestProc::createNewFolderShare(const QVariant &args)
{
    const QVariantMap map = mapOf(args);
    // The page's folderId is sent as the new folder's fatherId.
    newShareFolder(textOf(map, "newFolderName"), intOf(map, "fileType"), intOf(map, "folderId"),
                   intOf(map, "projectId"), intOf(map, "shareType"));
}

void MySharedRequestProc::newShareFolder(const QString &folderName, int fileType, int fatherId, int projectId,
                                         int shareType)
{
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    const QByteArray body = "folderName=" + formValue(folderName) + "&fileType=" + formValue(fileType) +
                            "&fatherId=" + formValue(fatherId) + "&projectId=" + formValue(projectId);
    sendByShareType(frame, &IPrefStoreService::getShareDataFolderInsert, body, shareType,
                    &MySharedRequestProc::createFolderResponse);
}

// The share type passed in is unused; success and failure are handled the same way for both
// spaces.
void MySharedRequestProc::createFolderResponse(int, int httpCode, const char *data)
{
    const CloudReply reply = CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data);
    if (!reply.hasCode())
        return;
    if (reply.succeeded())
        emit createNewFolderSignal(reply.text());
    else
        reportCode(CLOUD_CALLER, reply.code);
}

void MySharedRequestProc::deleteShareFile(const QVariant &jsonText)
{
    // Unlike the other entry points, this one takes JSON text and parses it itself. Text that
    // cannot be parsed sends nothing.
    const QJsonDocument document = QJsonDocument::fromJson(jsonText.toString().toUtf8());
    if (document.isNull()) {
        qDebug() << "Error jsonDocument.isNull()";
        LOG_ERROR("Error jsonDocument.isNull()");
        return;
    }
    const QVariantMap args = document.object().toVariantMap();
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    const QByteArray body =
        "json=" + formValue(textOf(args, "deleteData")) + "&fileType=" + formValue(intOf(args, "fileType"));
    // The share type is read from the JSON. It decides both whether the request is sent and which
    // space the reply refreshes.
    sendByShareType(frame, &IPrefStoreService::getShareDataDelete, body, intOf(args, "shareType"),
                    &MySharedRequestProc::deleteShareFileResponse);
}

// The space to refresh is the deletion's own: kind is its share type.
void MySharedRequestProc::deleteShareFileResponse(int kind, int httpCode, const char *data)
{
    const CloudReply reply = CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data);
    if (!reply.hasCode())
        return;
    if (!reply.succeeded()) {
        reportCode(CLOUD_CALLER, reply.code);
        return;
    }
    emit deleteFileSignal(reply.text());
    emit reloadSignal();
    // Only OwnSpace deletions emit updateCloudSpaceSignal; a SharedWithMe deletion only reloads.
    if (kind == OwnSpace)
        emit updateCloudSpaceSignal();
}

void MySharedRequestProc::renameShare(const QVariant &args)
{
    const QVariantMap map = mapOf(args);
    const int fileType = intOf(map, "fileType");
    const QString newName = textOf(map, "newName");
    const int id = intOf(map, "id");
    // The page's key is read as keyWorks here, while openFile and cancelShareFile read keywords.
    switch (renameTarget(fileType, !textOf(map, "keyWorks").isEmpty(), intOf(map, "isFolder"))) {
    case RenameTarget::Folder:
        renameShareFolder(newName, id, fileType, intOf(map, "projectId"), intOf(map, "shareType"));
        break;
    case RenameTarget::File:
        // Files are renamed without a project id; only folders send one.
        renameShareFile(newName, id, fileType, intOf(map, "shareType"));
        break;
    case RenameTarget::None:
        break;
    }
}

void MySharedRequestProc::renameShareFolder(const QString &newName, int id, int fileType, int projectId,
                                            int shareType)
{
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    const QByteArray body = "folderName=" + formValue(newName) + "&id=" + formValue(id) +
                            "&fileType=" + formValue(fileType) + "&projectId=" + formValue(projectId);
    sendByShareType(frame, &IPrefStoreService::getShareDataFolderUpdate, body, shareType,
                    &MySharedRequestProc::renameShareFolderResponse);
}

void MySharedRequestProc::renameShareFile(const QString &newName, int id, int fileType, int shareType)
{
    // Only label and data file types have a file rename endpoint; any other type sends nothing.
    if (fileType != LabelDocuments && fileType != DataFiles)
        return;
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    const bool label = fileType == LabelDocuments;
    // Labels send name and data files send fileName, matching their two endpoints.
    const QByteArray body = "id=" + formValue(id) + (label ? "&name=" : "&fileName=") + formValue(newName);
    // File renames share the folder rename handler, so both emit renameFolderOrFileSignal.
    sendByShareType(frame,
                    label ? &IPrefStoreService::getShareDataLabelUpdate : &IPrefStoreService::getShareDataDbUpdate,
                    body, shareType, &MySharedRequestProc::renameShareFolderResponse);
}

void MySharedRequestProc::renameShareFolderResponse(int kind, int httpCode, const char *data)
{
    changeReply(CLOUD_CALLER, kind, CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data),
                &MySharedRequestProc::renameFolderOrFileSignal);
}

void MySharedRequestProc::changeReply(const char *caller, int shareType, const CloudReply &reply,
                                      void (MySharedRequestProc::*changed)(const QVariant &))
{
    // A reply with no code emits nothing.
    if (!reply.hasCode())
        return;
    if (reply.succeeded()) {
        // The caller picks the signal, e.g. renameFolderOrFileSignal or pasteFolderOrFileSignal,
        // and every success is followed by reloadSignal.
        emit(this->*changed)(reply.text());
        emit reloadSignal();
    } else if (reply.code == CodeStorageLimit) {
        reportStorageLimit(shareType);
    } else {
        reportCode(caller, reply.code);
    }
}

void MySharedRequestProc::pasteFolderOrFile(const QVariant &args)
{
    const QVariantMap map = mapOf(args);
    const QString pasteData = textOf(map, "pasteData");
    if (pasteData.isEmpty()) {
        LOG_ERROR("jsonString.isEmpty(). pasteData is null.");
        return;
    }
    // 0 is refused with a log entry and 1 moves; any other value does nothing and logs nothing.
    const int cutOrCopy = intOf(map, "cutOrCopy");
    if (cutOrCopy == 0) {
        LOG_ERROR("0 == cutOrCopy. 0:copy, 1:cut");
        return;
    }
    if (cutOrCopy == 1)
        shareFileMove(pasteData, intOf(map, "folderId"), intOf(map, "fileType"), intOf(map, "projectId"),
                      intOf(map, "shareType"));
}

void MySharedRequestProc::shareFileMove(const QString &pasteData, int folderId, int fileType, int projectId,
                                        int shareType)
{
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    const QByteArray body = "json=" + formValue(pasteData) + "&folderId=" + formValue(folderId) +
                            "&fileType=" + formValue(fileType) + "&projectId=" + formValue(projectId);
    // The reply goes through changeReply, which reports the storage limit according to this share
    // type.
    sendByShareType(frame, &IPrefStoreService::getShareDataMove, body, shareType,
                    &MySharedRequestProc::shareFileMoveResponse);
}

void MySharedRequestProc::shareFileMoveResponse(int kind, int httpCode, const char *data)
{
    changeReply(CLOUD_CALLER, kind, CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data),
                &MySharedRequestProc::pasteFolderOrFileSignal);
}

// ---- opening a shared document -------------------------------------------------------------------

void MySharedRequestProc::openFile(const QVariant &args)
{
    const QVariantMap map = mapOf(args);
    LOG_TRACE("fileType = %d, fatherId = %d, projectId = %d, shareType = %d, shareDb = %d", intOf(map, "fileType"),
              intOf(map, "folderId"), intOf(map, "projectId"), intOf(map, "shareType"), intOf(map, "shareDb"));
    // A page entry that carries keywords is opened as it is, with no detail lookup and no parking.
    if (!textOf(map, "keywords").isEmpty()) {
        emit openFileSignal(args);
        return;
    }
    const int id = intOf(map, "id");
    {
        // Parked under the id until shareFileDetailResponse takes it back out, using the id found
        // in the detail reply.
        QMutexLocker lock(&pendingOpenMutex);
        pendingOpenFiles.insert(id, args);
    }
    // The detail is requested with fileType 1 and type 1 fixed. The share type is passed, but
    // shareFileDetail does not use it.
    shareFileDetail(id, 1, 1, intOf(map, "projectId"), intOf(map, "shareType"));
}

void MySharedRequestProc::shareFileDetail(int id, int fileType, int type, int projectId, int)
{
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    const QByteArray body = "id=" + formValue(id) + "&fileType=" + formValue(fileType) +
                            "&type=" + formValue(type) + "&projectId=" + formValue(projectId);
    // Sent straight through the frame rather than through sendByShareType, so it goes out for any
    // share type.
    frame.send(Method::Post, &IPrefStoreService::getShareDataDetail, body, this,
               [this](const char *, int code, const char *data) { shareFileDetailResponse(code, data); });
}

void MySharedRequestProc::forgetPendingOpens()
{
    QMutexLocker lock(&pendingOpenMutex);
    // Drops every parked open, not only the one whose detail failed.
    pendingOpenFiles.clear();
}

void MySharedRequestProc::shareFileDetailResponse(int httpCode, const char *data)
{
    const CloudReply reply = CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data);
    // An unreadable or missing reply returns before anything is cleared, so the parked entry stays
    // until a later failure clears them all.
    if (reply.state == CloudReply::State::Unreadable || reply.state == CloudReply::State::Missing)
        return;
    // Any other failure drops all parked opens; only a failure that carries a code is reported.
    if (!reply.succeeded()) {
        if (reply.hasCode())
            reportCode(CLOUD_CALLER, reply.code);
        forgetPendingOpens();
        return;
    }
    // Data that is not an object returns here and leaves the entry parked.
    if (!reply.data().isObject())
        return;
    const QJsonObject detail = reply.data().toObject();
    const int id = detail.value("id").toInt();
    QJsonObject file;
    {
        QMutexLocker lock(&pendingOpenMutex);
        // An id that is not parked, e.g. after a failure cleared the table, is ignored. take
        // removes the entry, so a second reply for the same id is ignored too.
        if (!pendingOpenFiles.contains(id))
            return;
        file = QJsonObject::fromVariantMap(mapOf(pendingOpenFiles.take(id)));
    }
    // The detail's file, img and name replace the page's values and are always stored as strings,
    // so a missing one becomes "".
    for (const char *key : {"file", "img", "name"})
        file.insert(QLatin1String(key), detail.value(QLatin1String(key)).toString());
    file.insert("authority", detail.value("authority").toInt());
    // dbFile is copied only when the detail holds an object; otherwise any dbFile from the page's
    // arguments is removed.
    if (detail.value("dbFile").isObject())
        file.insert("dbFile", detail.value("dbFile"));
    else
        file.remove("dbFile");
    // An id of 0, or an empty file or img, is reported as non-existent; e.g. a detail with a
    // "file" but no "img" emits nonExistSharedFileSignal.
    if (id == 0 || file.value("file").toString().isEmpty() || file.value("img").toString().isEmpty())
        emit nonExistSharedFileSignal();
    else
        emit openFileSignal(file.toVariantMap());
}

// ---- share cancel, leaving and ending a project -------------------------------------------------------

void MySharedRequestProc::cancelShareFile(const QVariant &args)
{
    const QString keywords = textOf(mapOf(args), "keywords");
    if (keywords.isEmpty()) {
        LOG_ERROR("keyword.isEmpty().");
        return;
    }
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    frame.send(Method::Post, &IPrefStoreService::getShareShareCancel, "keyword=" + formValue(keywords), this,
               [this](const char *, int code, const char *data) { cancelShareFileResponse(code, data); });
}

void MySharedRequestProc::overSharedFolder(int projectId, int type)
{
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    // Ending a project uses the same handler as cancelling a share, so both reload on success.
    frame.send(Method::Post, &IPrefStoreService::getShareProjectCancel,
               "projectId=" + formValue(projectId) + "&type=" + formValue(type), this,
               [this](const char *, int code, const char *data) { cancelShareFileResponse(code, data); });
}

void MySharedRequestProc::cancelShareFileResponse(int httpCode, const char *data)
{
    const CloudReply reply = CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data);
    if (!reply.hasCode())
        return;
    // Success reloads only when the reply object has a "data" key; without it nothing is emitted.
    if (!reply.succeeded())
        reportCode(CLOUD_CALLER, reply.code);
    else if (reply.object.contains("data"))
        emit reloadSignal();
}

// ---- uploads into shared folders ---------------------------------------------------------------

void MySharedRequestProc::uploadFileShare(const QVariant &args)
{
    const QVariantMap map = mapOf(args);
    // Stored for later steps: uploadContext copies these four fields into every upload and insert
    // that follows, until the next call replaces them.
    uploadFileType = intOf(map, "fileType");
    uploadFolderId = intOf(map, "folderId");
    uploadProjectId = intOf(map, "projectId");
    uploadShareType = intOf(map, "shareType");
    emit uploadFileSignal(QVariant(uploadFileType));
}

// Returns 0 when sent, 1 for an empty file, 2 for a file that is too large, and -1 for everything
// else: an empty list, ';' in a name, an unknown type, no frame or a failed send. Only the ';'
// case shows a message here.
int MySharedRequestProc::uploadLocalFileToSharedSlot(const QStringList &fileList, int fileType)
{
    if (fileList.isEmpty()) {
        LOG_ERROR("count <= 0. fileList.count() == 0");
        return -1;
    }
    IOManager::instance()->writeOpenFilePath(dirOfPath(fileList.first()));
    // The context below is taken after the check, so it carries excelIdMap as the check left it.
    excelIdMap.clear();
    const UploadFileCheck::Outcome outcome = UploadFileCheck::checkAll(CLOUD_CALLER, fileList, fileType, excelIdMap);
    switch (outcome.result) {
    case UploadFileCheck::Accepted:
        break;
    case UploadFileCheck::Empty:
        return 1;
    case UploadFileCheck::TooLarge:
        return 2;
    case UploadFileCheck::SeparatorInName:
        MessageWidget::instance()->showMessage(tr("The file name cannot contain ';'."), 0);
        return -1;
    case UploadFileCheck::UnknownType:
        return -1;
    }
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return -1;
    UploadContext context = uploadContext();
    // The caller's file type replaces the stored one in this upload's context.
    context.fileType = fileType;
    const int sent = frame.uploadFiles(
        fileType == LabelDocuments ? &IPrefStoreService::getUploadcloudfileUploadSharedCloudDocFile
                                   : &IPrefStoreService::getUploadcloudfileUploadSharedCloudFile,
        outcome.fileList, fileType, this,
        [this, context](const char *, int code, const char *data) { uploadFileFromLocalResponse(context, code, data); });
    return sent == 0 ? 0 : -1;
}

bool MySharedRequestProc::uploadReplySucceeded(const UploadContext &context, const CloudReply &reply,
                                               const char *caller)
{
    // No code means no report at all.
    if (!reply.hasCode())
        return false;
    if (reply.succeeded())
        return true;
    // 1089 goes to reportStorageLimit with the context's share type; e.g. in OwnSpace it emits
    // hasReachLimitSignal.
    if (reply.code == CodeStorageLimit)
        reportStorageLimit(context.shareType);
    else
        reportCode(caller, reply.code);
    return false;
}

void MySharedRequestProc::uploadFileFromLocalResponse(const UploadContext &context, int httpCode, const char *data)
{
    const CloudReply reply = CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data);
    if (!uploadReplySucceeded(context, reply, CLOUD_CALLER))
        return;
    const QJsonArray entries = reply.data().toArray();
    // Only types 1 and 2 are registered. A successful upload of any other type ends here with no
    // signal.
    if (context.fileType == LabelDocuments)
        insertToShare(UploadRegistration::documents(entries, context.excelIds), context);
    else if (context.fileType == DataFiles)
        insertToShare(UploadRegistration::files(entries), context);
}

void MySharedRequestProc::insertFilesToShare(const QString &json, int fileType)
{
    UploadContext context = uploadContext();
    // Uses the stored target, with the given type.
    context.fileType = fileType;
    insertToShare(json, context);
}

void MySharedRequestProc::insertToShare(const QString &json, const UploadContext &context)
{
    // Type 1 goes to the label insert, and any other type goes to the data insert.
    sendInsert(context.fileType == LabelDocuments ? &IPrefStoreService::getShareDataLabelInsert
                                                  : &IPrefStoreService::getShareDataDbInsert,
               json, context);
}

void MySharedRequestProc::insertLabelToShare(const QString &fileJson, int fatherId, int projectId)
{
    UploadContext context = uploadContext();
    // The caller's folder and project replace the stored ones. The share type stays the stored one
    // and decides the limit report and the space refresh.
    context.folderId = fatherId;
    context.projectId = projectId;
    sendInsert(&IPrefStoreService::getShareDataLabelInsert, fileJson, context);
}

void MySharedRequestProc::insertDbToShare(const QString &fileJson, int fatherId, int projectId)
{
    UploadContext context = uploadContext();
    context.folderId = fatherId;
    context.projectId = projectId;
    sendInsert(&IPrefStoreService::getShareDataDbInsert, fileJson, context);
}

void MySharedRequestProc::sendInsert(Endpoint endpoint, const QString &fileJson, const UploadContext &context)
{
    // Empty registration data sends nothing.
    if (fileJson.isEmpty()) {
        LOG_ERROR("fileJson.isEmpty()");
        return;
    }
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    // The folder is sent as fatherId. The share type is not sent; only the reply handler uses it.
    const QByteArray body = "json=" + formValue(fileJson) + "&fatherId=" + formValue(context.folderId) +
                            "&projectId=" + formValue(context.projectId);
    // Label and data inserts share one reply handler.
    frame.send(Method::Post, endpoint, body, this,
               [this, context](const char *, int code, const char *data) { insertDbToShareCallback(context, code, data); });
}

void MySharedRequestProc::uploadDone(const UploadContext &context)
{
    emit uploadFileSuccessSignal();
    emit reloadSignal();
    // Only OwnSpace uploads emit updateCloudSpaceSignal.
    if (context.shareType == OwnSpace)
        emit updateCloudSpaceSignal();
}

void MySharedRequestProc::insertDbToShareCallback(const UploadContext &context, int httpCode, const char *data)
{
    if (uploadReplySucceeded(context, CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data), CLOUD_CALLER))
        uploadDone(context);
}

void MySharedRequestProc::uploadFileFromMyCloudSlot(const QList<FileItemData> &fileList)
{
    if (fileList.isEmpty()) {
        LOG_TRACE("fileDataList.isEmpty()");
        return;
    }
    QJsonArray copies;
    for (const FileItemData &item : fileList) {
        // A single folder anywhere in the list stops the whole copy before anything is sent.
        if (item.kind == FileType::Folder) {
            LOG_TRACE("upload directory.");
            return;
        }
        // Each file is requested by id with type 1; an id that is not a number becomes 0.
        copies.append(QJsonObject{{"id", item.id.toInt()}, {"type", 1}});
    }
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    const UploadContext context = uploadContext();
    // One fileType is sent for the whole list: the kind of the last item.
    const QByteArray body =
        "json=" + formValue(QString::fromUtf8(QJsonDocument(copies).toJson(QJsonDocument::Compact))) +
        "&fileType=" + formValue(fileList.last().kind) + "&fatherId=" + formValue(context.folderId) +
        "&projectId=" + formValue(context.projectId);
    LOG_TRACE("upload data. param = %s'", body.constData());
    frame.send(Method::Post, &IPrefStoreService::getShareSharedDataCopy, body, this,
               [this, context](const char *, int code, const char *data) {
                   uploadFileFromCloudResponse(context, code, data);
               });
}

void MySharedRequestProc::uploadFileFromCloudResponse(const UploadContext &context, int httpCode, const char *data)
{
    const CloudReply reply = CloudRequestFrame::readSharedReply(CLOUD_CALLER, httpCode, data);
    // The dialog that asked is closed by now: a copy that got no answer (no
    // network, the time limit, an unreadable reply) is said here.
    if (!reply.hasCode())
        CloudRequestFrame::warnLater(this, tr("The files could not be copied to the shared folder."));
    // Without a code, uploadReplySucceeded returns false, so only the warning above is shown.
    if (uploadReplySucceeded(context, reply, CLOUD_CALLER))
        uploadDone(context);
}
