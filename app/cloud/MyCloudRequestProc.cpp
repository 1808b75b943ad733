/*
 * Turns a page's JSON arguments into form-encoded requests on the user's cloud storage and sends
 * them through CloudRequestFrame. Each request carries a reply handler tagged with a Kind, so
 * responseProc can route the answer to a signal or to a follow-up step. Uploads take two requests:
 * uploadFile sends the chosen files, and the upload reply becomes registration data that
 * sendUploadFilesData registers. That data is parked in parkedUpload so a name clash can be resent
 * with the user's choice. The status field keeps a new upload or copy from starting while one
 * runs; it is set before sending and set back to idle when a send fails or when a paste, upload or
 * register reply arrives. Downloads from one call share a DownloadLot, which reports all failures
 * in one warning after the last download has ended.
 */
#include "MyCloudRequestProc.h"

#include "AppContextLoader.h"
#include "FileView.h"
#include "IApplicationContext.h"
#include "IDownloadService.h"
#include "IOManager.h"
#include "IPrefStoreService.h"
#include "MessageWidget.h"
#include "PathHelpers.h"
#include "QCefPageArguments.h"
#include "UploadFileCheck.h"
#include "UploadRegistration.h"
#include "UrlCoding.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>
#include <memory>

using Method = CloudRequestFrame::Method;
using Endpoint = CloudRequestFrame::Endpoint;

namespace {

// Registration reply codes that insertsFileResult acts on: CodeNameExists asks whether to
// overwrite and resends, and CodeStorageFull emits hasReachLimitSignal. Any other failure goes to
// errCodeSignal.
const int CodeNameExists = 1064;
const int CodeStorageFull = 1061;
// Folder type 1 picks the label endpoints, the document upload and the ".tsr" suffix for
// downloads. Types 2 to 4 use the file endpoints and send their type as fileType.
const int LabelDocuments = 1;

// The file dialog and the upload kind code by folder type 1 to 4.
struct FolderTypeRow
{
    const char *filterName;
    const char *pattern;
    int kindCode;
};

// Indexed by folder type minus one. Types 3 and 4 share the image filter but upload with different
// kind codes. Type 1's kind code is never sent, because label uploads go through uploadDocuments,
// which takes none.
const FolderTypeRow FolderTypes[] = {
    {QT_TRANSLATE_NOOP("MyCloudRequestProc", "TSR file"), "(*.tsr)", 0},
    {QT_TRANSLATE_NOOP("MyCloudRequestProc", "Excel file"), "(*.xlsx *.xls)", 21},
    {QT_TRANSLATE_NOOP("MyCloudRequestProc", "Images file"), "(*.jpg *.png)", 22},
    {QT_TRANSLATE_NOOP("MyCloudRequestProc", "Images file"), "(*.jpg *.png)", 23},
};

const FolderTypeRow *folderTypeRow(int folderType)
{
    // E.g. folder type 2 gives the Excel row with kind code 21. Type 0 or 5 gives null, and
    // uploadFile stops.
    return folderType >= 1 && folderType <= 4 ? &FolderTypes[folderType - 1] : nullptr;
}

// The rename endpoint by folder type and entry: nothing outside types 1 to 4.
Endpoint renameEndpoint(int folderType, bool folder)
{
    // Folders of every valid type share one update endpoint. Files use the label update for type 1
    // and the file update for types 2 to 4.
    if (folderType < 1 || folderType > 4)
        return nullptr;
    if (folder)
        return &IPrefStoreService::getCloudfolderUpdate;
    return folderType == LabelDocuments ? &IPrefStoreService::getCloudlabelUpdate
                                        : &IPrefStoreService::getCloudfileUpdate;
}

// One lot of downloads: once the last has ended, the failures are said once.
struct DownloadLot
{
    // Guarded pointer: if the processor is deleted while downloads run, the final warning is
    // skipped.
    QPointer<MyCloudRequestProc> owner;
    int running = 0;
    int failed = 0;

    // Called once for each started download, plus once by startDownloads itself. The warning is
    // posted only when the count reaches zero and at least one download failed, so a lot with no
    // failures stays silent.
    void ended(bool ok)
    {
        --running;
        if (!ok)
            ++failed;
        if (running == 0 && failed > 0 && owner)
            CloudRequestFrame::warnLater(
                owner, MyCloudRequestProc::tr("%n file(s) could not be downloaded.", nullptr, failed));
    }
};

using LotTicket = std::shared_ptr<DownloadLot>;

// userData is the heap LotTicket made in startDownloads. Wrapping it in unique_ptr deletes it on
// return, which drops this download's hold on the lot.
int downloadDone(const QString &, const QByteArray &, void *userData)
{
    std::unique_ptr<LotTicket> ticket(static_cast<LotTicket *>(userData));
    if (ticket)
        (*ticket)->ended(true);
    return 0;
}

// Same hand-over as downloadDone, but the ended download is counted as a failure.
int downloadFailed(const QString &, int code, void *userData)
{
    LOG_ERROR("Downloaded error. errorCode = %d", code);
    std::unique_ptr<LotTicket> ticket(static_cast<LotTicket *>(userData));
    if (ticket)
        (*ticket)->ended(false);
    return 0;
}

} // namespace

MyCloudRequestProc::MyCloudRequestProc(QObject *parent) : QObject(parent)
{
}

CloudRequestFrame::ReplyHandler MyCloudRequestProc::replyOf(int kind)
{
    // kind is captured by value, so each reply reaches responseProc with the Kind of its own
    // request.
    return [this, kind](const char *url, int httpCode, const char *data) { responseProc(kind, url, httpCode, data); };
}

int MyCloudRequestProc::sendTo(const CloudRequestFrame &frame, int kind, Method method, Endpoint endpoint,
                               const QByteArray &body)
{
    // Returns the frame's send result. Callers that set status treat any nonzero value as not sent
    // and set status back to idle.
    return frame.send(method, endpoint, body, this, replyOf(kind));
}

// ---- folders and entries ----------------------------------------------------------------------

void MyCloudRequestProc::getCloudData(const QString &json)
{
    const QVariantMap args = CloudRequestFrame::readArguments(json);
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    QByteArray body = "type=" + formValue(args.value("folderType").toInt()) +
                      "&fatherId=" + formValue(args.value("fatherId").toInt()) +
                      "&sequence=" + formValue(args.value("sequence").toInt());
    const QString searchKey = args.value("searchKey").toString();
    if (!searchKey.isEmpty())
        body += "&keyWords=" + formValue(searchKey);
    // ListKind replies reach the default branch of responseProc and go to the page through
    // myCloudResponseDataSignal.
    sendTo(frame, ListKind, Method::Post, &IPrefStoreService::getCloudfolderList, body);
}

void MyCloudRequestProc::createNewFolder(const QString &json)
{
    const QVariantMap args = CloudRequestFrame::readArguments(json);
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    const QByteArray body = "type=" + formValue(args.value("folderType").toInt()) +
                            "&fatherId=" + formValue(args.value("fatherId").toInt()) +
                            "&folderName=" + formValue(args.value("newFolderName").toString());
    sendTo(frame, CreateFolderKind, Method::Post, &IPrefStoreService::getCloudfolderInsert, body);
}

void MyCloudRequestProc::renameFolderOrFile(const QString &json)
{
    const QVariantMap args = CloudRequestFrame::readArguments(json);
    const QString id = args.value("id").toString();
    const QString newName = args.value("newName").toString();
    const int folderType = args.value("folderType").toInt();
    // fileType 0 marks a folder; any other value is renamed as a file of folderType.
    const bool folder = args.value("fileType").toInt() == 0;
    if (id.isEmpty() || newName.isEmpty()) {
        LOG_ERROR("id.isEmpty() || newName.isEmpty()");
        return;
    }
    // Checked before a frame is built, so a bad folder type sends nothing; e.g. folderType 5 logs
    // and stops here.
    const Endpoint endpoint = renameEndpoint(folderType, folder);
    if (!endpoint) {
        LOG_ERROR("No rename for folder type %d", folderType);
        return;
    }
    const CloudRequestFrame frame(CLOUD_CALLER);
    if (!frame.isReady())
        return;
    // The three bodies match the three endpoints: folders send type and folderName, label files
    // send id and name, and other files send fileType and fileName.
    QByteArray body;
    if (folder)
        body = "type=" + formValue(folderType) + "&id=" + formValue(id) + "&folderName=" + formValue(newName);
    else if (folderType == LabelDocuments)
        body = "id=" + formValue(id) + "&name=" + formValue(newName);
    else
        body =
            "fileType=" + formValue(folderType) + "&id=" + formValue(id) + "&fileName=" + formValue(newName);
    sendTo(frame, RenameKind, Method::Put, endpoint, body);
}

void MyCloudRequestProc::deleteFolderOrFile(const QString &json)
{
    const QVariantMap args = CloudRequestFrame::readArguments(json);
    const int folderType = args.value("folderType").toInt();
    const QString deleteData = args.value("deleteData").toString();
    // The deletion goes on only when the answer to the question is 1 and deleteData is not empty.
    const int answer = MessageWidget::instance()->showMessage(tr("Are you sure you want to delete this data?"), 9);
    if (answer != 1 || deleteData.isEmpty())
        return;
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity |
                                                    CloudRequestFrame::QuietOptions | CloudRequestFrame::QuietHttps);
    if (!frame.isReady())
        return;
    // type=0 is always sent; label deletions send no fileType.
    QByteArray body = "json=" + formValue(deleteData) + "&type=0";
    if (folderType != LabelDocuments)
        body += "&fileType=" + formValue(folderType);
    sendTo(frame, DeleteKind, Method::Post,
           folderType == LabelDocuments ? &IPrefStoreService::getCloudlabelDelete
                                        : &IPrefStoreService::getCloudfileDelete,
           body);
}

void MyCloudRequestProc::pasteFolderOrFile(const QString &json)
{
    const QVariantMap args = CloudRequestFrame::readArguments(json);
    const int folderType = args.value("folderType").toInt();
    const int fatherId = args.value("fatherId").toInt();
    const QString pasteData = args.value("pasteData").toString();
    // cutOrCopy 0 copies; any other value moves.
    const bool copy = args.value("cutOrCopy").toInt() == 0;
    // Refused while an upload or copy is running, because status tracks only one such operation at
    // a time.
    if (status == FileView::Uploading || status == FileView::Copying)
        return;
    if (!CloudRequestFrame::hasSession() || pasteData.isEmpty())
        return;
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity |
                                                    CloudRequestFrame::QuietOptions | CloudRequestFrame::QuietHttps);
    if (!frame.isReady())
        return;
    QByteArray body = "json=" + formValue(pasteData) + "&folderId=" + formValue(fatherId);
    if (folderType != LabelDocuments)
        body += "&fileType=" + formValue(folderType);
    const bool labels = folderType == LabelDocuments;
    // A move does not change status, but its PasteKind reply still sets status to idle, as a
    // copy's reply does.
    if (!copy) {
        sendTo(frame, PasteKind, Method::Put,
               labels ? &IPrefStoreService::getCloudlabelMove : &IPrefStoreService::getCloudfileMove, body);
        return;
    }
    // Set before sending, so a second paste or upload is refused until the PasteKind reply
    // arrives. It is reset at once when the send fails.
    status = FileView::Copying;
    if (sendTo(frame, PasteKind, Method::Post,
               labels ? &IPrefStoreService::getCloudlabelCopy : &IPrefStoreService::getCloudfileCopy, body) != 0)
        status = FileView::Idle;
}

// ---- uploads --------------------------------------------------------------------------------------

bool MyCloudRequestProc::checkUploadList(const QStringList &paths, int folderType, QString &fileList)
{
    // uploadFile clears excelIdMap just before this check, and uploadDocumentResult reads the map
    // later when it builds the registration.
    const UploadFileCheck::Outcome outcome = UploadFileCheck::checkAll(CLOUD_CALLER, paths, folderType, excelIdMap);
    const char *message = nullptr;
    switch (outcome.result) {
    case UploadFileCheck::Accepted:
        fileList = outcome.fileList;
        return true;
    // An unknown type stops the upload without a message; every other refusal shows one.
    case UploadFileCheck::UnknownType:
        return false;
    case UploadFileCheck::Empty:
        message = QT_TR_NOOP("Cannot upload empty file.");
        break;
    case UploadFileCheck::TooLarge:
        message = QT_TR_NOOP("The file is too large.");
        break;
    case UploadFileCheck::SeparatorInName:
        message = QT_TR_NOOP("The file name cannot contain ';'.");
        break;
    }
    // The texts above are only marked with QT_TR_NOOP; tr translates them here, when they are
    // shown.
    MessageWidget::instance()->showMessage(tr(message), 0);
    return false;
}

void MyCloudRequestProc::uploadFile(const QString &json)
{
    const QVariantMap args = CloudRequestFrame::readArguments(json);
    const int folderType = args.value("folderType").toInt();
    const int fatherId = args.value("fatherId").toInt();
    if (status == FileView::Uploading || status == FileView::Copying) {
        LOG_TRACE("FileView::Uploading == status || FileView::Copying == status, status = %d", status);
        return;
    }
    const FolderTypeRow *row = folderTypeRow(folderType);
    if (!row)
        return;
    excelIdMap.clear();
    // The directly connected receiver returns the chosen paths. The filter joins the translated
    // name and the pattern, e.g. "Excel file(*.xlsx *.xls)" for type 2.
    const QStringList paths =
        emit getLocalFilesSignal(tr("Open files"), tr(row->filterName) + QLatin1String(row->pattern));
    if (!paths.isEmpty())
        IOManager::instance()->writeOpenFilePath(dirOfPath(paths.first()));
    QString fileList;
    if (!checkUploadList(paths, folderType, fileList))
        return;
    // Cleared only after the files pass the check, so a failed check leaves an earlier parked
    // registration as it was.
    parkedUpload = ParkedUpload();
    if (!CloudRequestFrame::hasSession())
        return;
    if (fileList.isEmpty()) {
        LOG_ERROR("filenames.isEmpty()");
        return;
    }
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity |
                                                    CloudRequestFrame::QuietOptions | CloudRequestFrame::QuietHttps);
    if (!frame.isReady())
        return;
    // Set before the files go out. Once the upload reply arrives, sendUploadFilesData reads
    // folderId and folderType from here, and it refuses to register while folderType is still -1.
    parkedUpload.folderId = fatherId;
    parkedUpload.folderType = folderType;
    status = FileView::Uploading;
    // Label documents go to the document upload. Other types go to the file upload with the row's
    // kind code, e.g. 23 for type 4.
    const int sent = folderType == LabelDocuments
                         ? frame.uploadDocuments(&IPrefStoreService::getUploadcloudfileUploaddocument, fileList, this,
                                                 replyOf(UploadDocumentsKind))
                         : frame.uploadFiles(&IPrefStoreService::getUploadcloudfileUploadcloudfile, fileList,
                                             row->kindCode, this, replyOf(UploadFilesKind));
    if (sent != 0)
        status = FileView::Idle;
}

void MyCloudRequestProc::uploadDocumentResult(const QJsonObject &reply)
{
    // The empty suffix marks a first registration; only a resend after a name clash carries an
    // event.
    sendUploadFilesData(UploadRegistration::documents(reply.value("data").toArray(), excelIdMap), QString());
}

void MyCloudRequestProc::uploadFilesResult(const QJsonObject &reply)
{
    sendUploadFilesData(UploadRegistration::files(reply.value("data").toArray()), QString());
}

void MyCloudRequestProc::sendUploadFilesData(const QString &uploadData, const QString &eventSuffix)
{
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity |
                                                    CloudRequestFrame::QuietOptions | CloudRequestFrame::QuietHttps);
    // Without a ready frame the parked upload is dropped. With nothing parked (folderType -1)
    // nothing is sent and the state is left as it is.
    if (!frame.isReady() || parkedUpload.folderType == -1) {
        if (!frame.isReady())
            parkedUpload = ParkedUpload();
        return;
    }
    const QByteArray json = "json=" + formValue(uploadData);
    QByteArray body;
    Endpoint endpoint = nullptr;
    if (parkedUpload.folderType == LabelDocuments) {
        endpoint = &IPrefStoreService::getCloudlabelInserts;
        // Label registrations send type=3 and no fileType; other types send their folder type as
        // fileType.
        body = json + "&type=3&folderId=" + formValue(parkedUpload.folderId);
    } else {
        endpoint = &IPrefStoreService::getCloudfileInserts;
        body = json + "&fileType=" + formValue(parkedUpload.folderType) +
               "&folderId=" + formValue(parkedUpload.folderId);
    }
    // eventSuffix is already form text, e.g. "&event=1", so it is appended without encoding.
    body += eventSuffix.toLatin1();
    // Kept so that a CodeNameExists reply can resend the same data with the user's answer.
    parkedUpload.uploadData = uploadData;
    status = FileView::Uploading;
    if (sendTo(frame, RegisterKind, Method::Post, endpoint, body) != 0)
        status = FileView::Idle;
}

void MyCloudRequestProc::insertsFileResult(int code)
{
    if (code == CodeNameExists) {
        // The resend's own 1064 finds nothing parked: the user was asked already.
        if (parkedUpload.uploadData.isEmpty()) {
            LOG_ERROR("uploadFileData Empty.");
            return;
        }
        const int answer =
            MessageWidget::instance()->showMessage(tr("The file name already exists.Is it covered?"), 3);
        // Answer 1 sends event=1, answer 2 sends event=2, and any other answer sends event=3.
        const QString suffix = answer == 1 ? "&event=1" : answer == 2 ? "&event=2" : "&event=3";
        sendUploadFilesData(parkedUpload.uploadData, suffix);
    } else if (code == CodeStorageFull) {
        emit hasReachLimitSignal();
    } else {
        emit errCodeSignal(code);
    }
}

void MyCloudRequestProc::registrationReply(const CloudReply &reply)
{
    // A reply with no readable code still ends the registration: the parked data is dropped so
    // nothing stale can be resent.
    if (!reply.hasCode()) {
        parkedUpload = ParkedUpload();
        return;
    }
    if (reply.succeeded()) {
        const QJsonObject space = reply.data().toObject().value("space").toObject();
        // willReachLimitSignal is emitted only when the data holds a "space" object; without one,
        // only the refresh is emitted.
        if (reply.data().toObject().value("space").isObject())
            emit willReachLimitSignal(space.value("total").toInt(), space.value("count").toInt());
        emit updateMyCloudDataSignal();
    } else {
        insertsFileResult(reply.code);
    }
    // Cleared on every coded outcome, after any resend from insertsFileResult has already gone
    // out.
    parkedUpload = ParkedUpload();
}

// ---- replies ---------------------------------------------------------------------------------------

void MyCloudRequestProc::responseProc(int kind, const char *url, int httpCode, const char *data)
{
    // Kinds 5 to 8 (paste, both uploads and registration) are the ones that mark status busy, so
    // their replies free it whatever the outcome. An upload reply may mark it busy again through
    // sendUploadFilesData.
    if (kind >= PasteKind && kind <= RegisterKind)
        status = FileView::Idle;
    const CloudReply reply = CloudRequestFrame::readReply(CLOUD_CALLER, url, httpCode, data);
    // Registration is handled before the code check, because registrationReply must clear
    // parkedUpload even when the reply carries no code.
    if (kind == RegisterKind) {
        registrationReply(reply);
        return;
    }
    if (!reply.hasCode())
        return;
    if (!reply.succeeded()) {
        emit errCodeSignal(reply.code);
        return;
    }
    switch (kind) {
    case PasteKind:
        emit updateMyCloudDataSignal();
        break;
    case UploadDocumentsKind:
        uploadDocumentResult(reply.object);
        break;
    case UploadFilesKind:
        uploadFilesResult(reply.object);
        break;
    // List, create, rename, delete and the remaining kinds hand the reply text to the page
    // together with their kind.
    default:
        emit myCloudResponseDataSignal(kind, reply.text());
        break;
    }
}

// ---- downloads -------------------------------------------------------------------------------------

MyCloudRequestProc::Download MyCloudRequestProc::downloadOf(const QVariantMap &entry, const QString &directory) const
{
    Download download;
    download.url = entry.value("fileUrl").toString();
    // safeNamePart cleans both parts. A name or extension that cleans to nothing is refused; e.g.
    // fileExt "" gives the suffix "." and no target.
    const QString name = safeNamePart(entry.value("fileName").toString());
    const QString suffix = entry.value("folderType").toInt() == LabelDocuments
                               ? QStringLiteral(".tsr")
                               : QLatin1Char('.') + safeNamePart(entry.value("fileExt").toString());
    if (name.isEmpty() || suffix == QLatin1String(".")) {
        LOG_ERROR("Refused file name of download: %s",
                  qUtf8Printable(QCefPageArguments::excerpt(entry.value("fileName").toString())));
        return download;
    }
    // pathInsideFolder can also refuse and leave target empty. startDownloads counts every empty
    // target as a failed download.
    download.target = pathInsideFolder(directory, name + suffix);
    if (download.target.isEmpty())
        LOG_ERROR("Refused file name of download: %s", qUtf8Printable(name + suffix));
    return download;
}

void MyCloudRequestProc::download(const QString &json)
{
    // The directly connected receiver returns the chosen folder. An empty string means none, and
    // downloadFilePath stops.
    const QString directory = emit getExistingDirectorySignal();
    downloadFilePath(json, directory);
}

void MyCloudRequestProc::downloadFilePath(const QString &json, const QString &directory)
{
    const QVariantMap args = CloudRequestFrame::readArguments(json);
    if (directory.isEmpty())
        return;
    startDownloads({downloadOf(args, directory)});
}

void MyCloudRequestProc::batchDownload(const QString &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // An unreadable text is only logged. Its array is empty, so the folder is still asked for but
    // nothing is downloaded.
    if (document.isNull())
        qDebug().noquote() << "===> please check the string " + json;
    const QString directory = emit getExistingDirectorySignal();
    if (directory.isEmpty())
        return;
    QList<Download> downloads;
    // Each entry carries its own folderType, so one lot may mix labels and files.
    for (const QJsonValue &entry : document.array())
        downloads.append(downloadOf(entry.toObject().toVariantMap(), directory));
    startDownloads(downloads);
}

// One question for the whole lot when any target exists: Confirm replaces,
// anything else keeps the existing files and fetches only the new ones. A name
// twice in one lot is fetched once.
void MyCloudRequestProc::startDownloads(const QList<Download> &downloads)
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context) {
        LOG_ERROR("NULL == pContext");
        return;
    }
    auto *service = static_cast<IDownloadService *>(context->QueryService("getDownloadServiceInterface"));
    if (!service) {
        LOG_ERROR("NULL == pDownloadService");
        return;
    }
    // Only entries with a target are checked, so refused entries never trigger the question.
    bool anyExists = false;
    for (const Download &download : downloads)
        anyExists = anyExists || (!download.target.isEmpty() && QFileInfo::exists(download.target));
    // Short-circuit: the question is asked only when some target exists, and only answer 1
    // replaces.
    const bool replace =
        anyExists && MessageWidget::instance()->showMessage(tr("The file name already exists.Is it covered?"), 3) == 1;
    // Refused entries and downloads that fail are told to the user once for
    // the lot; the running count holds the report until the last has ended.
    auto lot = std::make_shared<DownloadLot>();
    lot->owner = this;
    // Starts at one as a guard. Each started download adds one, and the final ended call removes
    // the guard, so the warning cannot fire while the loop is still starting downloads. E.g. three
    // entries, one refused and two that both fail: failed ends at 3, and one warning reports 3
    // files.
    lot->running = 1;
    QSet<QString> targets;
    for (const Download &download : downloads) {
        if (download.target.isEmpty()) {
            ++lot->failed;
            continue;
        }
        // A repeated target is skipped and is not counted as a failure.
        if (targets.contains(download.target))
            continue;
        targets.insert(download.target);
        // Kept files are neither fetched nor counted as failures.
        if (!replace && QFileInfo::exists(download.target))
            continue;
        DownloadRequest request;
        request.url = download.url;
        request.saveFile = download.target;
        request.toFile = true;
        // Each download holds its own heap reference to the lot; downloadDone or downloadFailed
        // deletes it.
        auto *ticket = new LotTicket(lot);
        ++lot->running;
        // A nonzero return means the download did not start: the ticket is deleted here and the
        // entry is counted as failed.
        if (service->download(request, ticket, &downloadDone, nullptr, &downloadFailed) != 0) {
            delete ticket;
            lot->ended(false);
        }
    }
    // Removes the guard. When no download is still running, this call is the one that posts the
    // warning.
    lot->ended(true);
}
