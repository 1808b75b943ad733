/*
 * Saves a label to the cloud in two requests: an upload of its image and enciphered document, then
 * a registration that either inserts a new cloud label or updates the one the label already is.
 * Each save waits in m_uploadCloudInfo under an id from addPending. Every reply takes its record
 * out with takePending, so a reply is handled at most once and a reply for an unknown id is
 * dropped; sendRegistration puts the record back before the second request. m_mutex guards the map
 * and the id counter. Failures end in endRefused or offerLocalSave, which can still keep the label
 * through the tab's save-as or the kept document.
 */
#include "CloudSaveSteps.h"

#include "CenterTabWidget.h"
#include "CenterWidget.h"
#include "CloudRequestFrame.h"
#include "DocumentCipher.h"
#include "DocumentFile.h"
#include "FileChooser.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "IPrefStoreService.h"
#include "LabelTabs.h"
#include "Log.h"
#include "MainWidget.h"
#include "MessageWidget.h"
#include "PaperItem.h"
#include "PaperText.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "UrlCoding.h"

#include <QJsonObject>
#include <QMutexLocker>

namespace {

// Message kinds for showMessage: a warning, the save-failed question and the name clash question.
constexpr int kWarning = 0;
constexpr int kSaveFailQuestion = 5;
constexpr int kCoverQuestion = 3;
// The file type sent as "type" in registrations, and the docType given to the open-document record
// of a saved label.
constexpr int kLabelFileType = 3;
constexpr int kCloudDocumentIcon = 2;

// File filter used when saving a kept document.
const char *const kDocumentFilter = "tsrfile(*.tsr)";

// The answers of the name clash question as the event the server expects.
const char *const kCoverEvents[] = {"&event=3", "&event=1", "&event=2"};

} // namespace

CloudSaveSteps::CloudSaveSteps(MainWidget *window) : QObject(window), m_window(window) {}

CloudSaveRequest CloudSaveSteps::requestFor(PaperItem *paper, const QString &name, const QString &folderId)
{
    // paper must not be null, as it is read at once.
    CloudSaveRequest request;
    request.token = IOManager::instance()->getUserInfo().token;
    request.image = paper->getDownloadImageData();
    const QString text = IOManager::instance()->toXmlString(paper, paper->childItems());
    request.document = encryptStringToBase64(text, IOManager::instance()->documentKey().constData());
    // A width of 40.5 and a height of 30 give "40.5*30"; 'g' with 6 digits drops trailing zeros.
    request.size = QStringLiteral("%1*%2").arg(QString::number(paper->w(), 'g', 6), QString::number(paper->h(), 'g', 6));
    request.name = name;
    request.folderId = folderId;
    return request;
}

QPair<int, int> CloudSaveSteps::sizeParts(const QString &size)
{
    const QStringList parts = size.split(QLatin1Char('*'));
    // Anything other than exactly two parts, such as "" or "40*30*2", gives {0, 0}.
    if (parts.size() != 2)
        return {0, 0};
    // "40.5*30" is a real size: rounded, never cut to 0 by an integer read.
    return {qRound(parts.at(0).toDouble()), qRound(parts.at(1).toDouble())};
}

int CloudSaveSteps::addPending(const UploadCloudInfo &record)
{
    QMutexLocker lock(&m_mutex);
    // Ids only grow, so a late reply of a finished save never matches a newer one.
    const int id = m_nextId++;
    m_uploadCloudInfo.insert(id, record);
    return id;
}

bool CloudSaveSteps::takePending(int id, UploadCloudInfo &record)
{
    QMutexLocker lock(&m_mutex);
    // The record is removed as it is read, so a second take of the same id fails.
    auto it = m_uploadCloudInfo.find(id);
    if (it == m_uploadCloudInfo.end())
        return false;
    record = it.value();
    m_uploadCloudInfo.erase(it);
    return true;
}

int CloudSaveSteps::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_uploadCloudInfo.size();
}

void CloudSaveSteps::saveFileToCloud(const CloudSaveRequest &request, int mode)
{
    // The name is stored on the window first, even when the save goes no further.
    m_window->m_currentCloudFileName = request.name;
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = paperOf(scene);
    const QPair<int, int> size = sizeParts(request.size);
    UploadCloudInfo record;
    record.name = request.name;
    record.description = request.description;
    record.folderId = request.folderId.toLongLong();
    record.width = size.first;
    record.height = size.second;
    // The scene, document and tab title are kept so that a later failure can still reach the label
    // or write the document out.
    record.scene = scene;
    record.document = request.document;
    record.title = m_window->currentTabTitle();
    const CloudRequestFrame frame(CLOUD_CALLER);
    // mode 1 replaces the label's existing cloud file and needs the label; without a ready frame
    // or that label, a local save is offered at once.
    if (!frame.isReady() || (mode == 1 && !paper)) {
        LOG_ERROR("save fail. %s", frame.isReady() ? "NULL == scene" : "no session or service");
        offerLocalSave(record);
        return;
    }
    int sent = -1;
    if (mode == 1) {
        record.origin = paperText(paper, "ddlPath");
        record.snap = paperText(paper, "imgPath");
        record.cloudId = paperText(paper, "cloudId").toLongLong();
        record.modify = 1;
    }
    // The record is stored before sending so the reply finds it. If sending fails while the record
    // is still there, it is taken back and offered locally; if a reply already took it, nothing
    // more happens.
    const int id = addPending(record);
    auto reply = [this, id](const char *, int httpCode, const char *data) { uploadFileResult(id, httpCode, data); };
    if (mode == 1)
        sent = frame.replaceLabel(&IPrefStoreService::getServerModifyfile, request.image, request.document,
                                  record.origin, record.snap, this, reply);
    else
        sent = frame.uploadLabel(&IPrefStoreService::getServerUploadfile, request.image, request.document,
                                 request.name, this, reply);
    if (sent != 0 && takePending(id, record))
        offerLocalSave(record);
}

bool CloudSaveSteps::readReply(const UploadCloudInfo &record, int httpCode, const char *data, QJsonObject &reply)
{
    const CloudReply parsed = CloudReply::read(CLOUD_CALLER, httpCode, data, CloudReply::NullBodyUnreadable);
    if (parsed.isUnreadable()) {
        offerLocalSave(record);
        return false;
    }
    reply = parsed.object;
    return true;
}

void CloudSaveSteps::sendRegistration(int id, const UploadCloudInfo &record, CloudRequestFrame::Method method,
                                      CloudRequestFrame::Endpoint endpoint, const QByteArray &body,
                                      const CloudRequestFrame &frame)
{
    {
        QMutexLocker lock(&m_mutex);
        // uploadFileResult took the record, so it goes back under the same id before the
        // registration is sent.
        m_uploadCloudInfo.insert(id, record);
    }
    UploadCloudInfo unsent;
    const int sent = frame.send(method, endpoint, body, this, [this, id](const char *, int httpCode, const char *data) {
        saveCloudFileResult(id, httpCode, data);
    });
    if (sent != 0 && takePending(id, unsent))
        offerLocalSave(unsent);
}

void CloudSaveSteps::uploadFileResult(int id, int httpCode, const char *data)
{
    UploadCloudInfo record;
    if (!takePending(id, record))
        return;
    QJsonObject reply;
    if (!readReply(record, httpCode, data, reply))
        return;
    const int code = reply.value(QStringLiteral("code")).toInt();
    // Session and storage answers end the save with a message; any code other than CodeOk is
    // offered locally.
    if (code == CodeSession || code == CodeStorageFull) {
        if (code == CodeStorageFull)
            LOG_ERROR("code = %d, status = %d", httpCode, code);
        endRefused(record, code);
        return;
    }
    if (code != CodeOk) {
        LOG_ERROR("status = %d", code);
        offerLocalSave(record);
        return;
    }
    // The server's stored file address, snapshot address and size are kept for the registration.
    const QJsonObject stored = reply.value(QStringLiteral("data")).toObject();
    record.origin = stored.value(QStringLiteral("origin")).toString();
    record.snap = stored.value(QStringLiteral("snap")).toString();
    record.fileSize = stored.value(QStringLiteral("size")).toInt();
    // modify is set only by mode 1. Such records update the existing cloud label; others insert a
    // new one with no cover event.
    if (record.modify == 1)
        sendUpdate(id, record);
    else
        saveCloudFileRequest(id, record, QString());
}

void CloudSaveSteps::sendUpdate(int id, UploadCloudInfo record)
{
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity);
    PaperItem *paper = paperOf(record.scene);
    if (!frame.isReady()) {
        offerLocalSave(record);
        return;
    }
    const bool project = paper && paper->property("projectId").toInt() >= 1;
    // The label takes the new addresses before the request, so it keeps them even if the
    // registration fails.
    if (paper) {
        paper->setProperty("ddlPath", record.origin);
        paper->setProperty("imgPath", record.snap);
    }
    QByteArray body = "name=" + formValue(record.name) + "&file=" + formValue(record.origin) +
                      "&img=" + formValue(record.snap) + "&id=" + formValue(record.cloudId) +
                      "&width=" + formValue(record.width) + "&height=" + formValue(record.height) +
                      "&fileSize=" + formValue(record.fileSize) + "&type=" + formValue(kLabelFileType);
    const QString excelId = paperText(paper, "excelid");
    // With no excelid an update sends -1, whereas an insert leaves the field out.
    body += "&cloudDbId=" + (excelId.isEmpty() ? QByteArray("-1") : formValue(excelId));
    if (!record.description.isEmpty())
        body += "&fileDesc=" + formValue(record.description);
    const QString keyword = paperText(paper, "keyword");
    if (!keyword.isEmpty())
        body += "&keyword=" + formValue(keyword);
    // A project label (projectId 1 or more) is updated with POST at the shared-data endpoint, any
    // other label with PUT.
    if (project)
        sendRegistration(id, record, CloudRequestFrame::Method::Post, &IPrefStoreService::getShareDataLabelUpdate,
                         body, frame);
    else
        sendRegistration(id, record, CloudRequestFrame::Method::Put, &IPrefStoreService::getCloudlabelUpdate, body,
                         frame);
}

int CloudSaveSteps::saveCloudFileRequest(int id, UploadCloudInfo record, const QString &extra)
{
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity);
    // Returns -1 after offering a local save when the frame is not ready, otherwise 0.
    if (!frame.isReady()) {
        offerLocalSave(record);
        return -1;
    }
    PaperItem *paper = paperOf(record.scene);
    if (paper) {
        paper->setProperty("ddlPath", record.origin);
        paper->setProperty("imgPath", record.snap);
    }
    QByteArray body = "name=" + formValue(record.name) + "&type=" + formValue(kLabelFileType) +
                      "&file=" + formValue(record.origin) + "&img=" + formValue(record.snap) +
                      "&width=" + formValue(record.width) + "&height=" + formValue(record.height) +
                      "&fileSize=" + formValue(record.fileSize) + "&folderId=" + formValue(record.folderId);
    if (!record.description.isEmpty())
        body += "&fileDesc=" + formValue(record.description);
    if (paper) {
        const QString excelId = paperText(paper, "excelid");
        if (!excelId.isEmpty())
            body += "&cloudDbId=" + formValue(excelId);
        // extra carries the cover event of a resent registration; it, excelid and keyword are
        // added only while the label's scene exists.
        body += extra.toUtf8();
        const QString keyword = paperText(paper, "keyword");
        if (!keyword.isEmpty())
            body += "&keyword=" + formValue(keyword);
    }
    sendRegistration(id, record, CloudRequestFrame::Method::Post, &IPrefStoreService::getCloudlabelInsert, body,
                     frame);
    return 0;
}

void CloudSaveSteps::saveCloudFileResult(int id, int httpCode, const char *data)
{
    UploadCloudInfo record;
    // A reply of a save this window does not know is not ours to answer.
    if (!takePending(id, record)) {
        LOG_ERROR("it == g_main->m_uploadCloudInfo.end()");
        return;
    }
    // The dialog is hidden before any answer is read, on success and failure alike.
    hideDialog();
    QJsonObject reply;
    if (!readReply(record, httpCode, data, reply))
        return;
    const int code = reply.value(QStringLiteral("code")).toInt();
    switch (code) {
    case CodeOk:
        recordSaved(record, reply.value(QStringLiteral("data")).toObject());
        return;
    case CodeStorageFull:
        LOG_ERROR("code = %d, statusCode = %d", httpCode, code);
        endRefused(record, code);
        return;
    case CodeSession:
        endRefused(record, code);
        return;
    case CodeNameExists:
        LOG_ERROR("code = %d, statusCode = %d", httpCode, code);
        if (PaperItem *paper = paperOf(record.scene)) {
            const int answer =
                MessageWidget::instance()->showMessage(tr("The file name already exists.Is it covered?"), kCoverQuestion);
            // Answers 1 and 2 pick their own event; any other answer picks the first entry.
            const int index = answer == 1 || answer == 2 ? answer : 0;
            // The resent registration is this record's: it stays known so
            // that its answer is read, not taken for a failure.
            saveCloudFileRequest(id, record, QLatin1String(kCoverEvents[index]));
            // keyword and projectId are cleared only after the resend, so the resent body still
            // carries them.
            paper->setProperty("keyword", QString());
            paper->setProperty("projectId", 0);
            return;
        }
        // Without the label, a name clash falls through to the local save offer.
        break;
    default:
        break;
    }
    LOG_ERROR("code = %d, statusCode = %d", httpCode, code);
    offerLocalSave(record);
}

void CloudSaveSteps::recordSaved(const UploadCloudInfo &record, const QJsonObject &saved)
{
    PaperItem *paper = paperOf(record.scene);
    // The label is updated only when tabIndexOf gives 1 or more; otherwise only the label manager
    // is refreshed.
    const int index = record.scene ? m_window->tabIndexOf(record.scene) : -1;
    if (!paper || index < 1) {
        LOG_ERROR("Did not find the corresponding tab page.");
        emit m_window->refreshLabelManagerSignal();
        return;
    }
    // An update reply carries the label directly in data, while an insert reply nests it under
    // "result".
    const QJsonObject result = record.modify == 1 ? saved : saved.value(QStringLiteral("result")).toObject();
    const QString newId = QString::number(static_cast<qint64>(result.value(QStringLiteral("id")).toDouble()));
    const QString folder =
        QString::number(static_cast<qint64>(result.value(QStringLiteral("cloudLabelFolderId")).toDouble()));
    const QString oldId = paperText(paper, "cloudId");
    const QString oldName = paperText(paper, "filename");
    // If the old cloudId is "12" and the new one is "12", or there was none, the record keyed by
    // the local filename is dropped. If the old one is "12" and the new one "15", the record under
    // "12" is dropped.
    if (oldId == newId || oldId.isEmpty()) {
        if (!oldName.isEmpty())
            m_window->removeDocumentInfo(oldName);
    } else {
        m_window->removeDocumentInfo(oldId);
    }
    paper->setProperty("filename", QString());
    paper->setProperty("cloudId", newId);
    paper->setProperty("fatherId", folder);
    // A record for the new id is added only if none is open, so an already open document keeps its
    // own record.
    if (!m_window->isDocumentOpen(newId)) {
        auto *info = new OpenDocumentInfo;
        info->cloudId = newId;
        info->fatherId = folder;
        info->name = record.name;
        info->ddlPath = record.origin;
        info->imgPath = record.snap;
        info->docType = kCloudDocumentIcon;
        m_window->addOpenDocument(newId, info);
    }
    m_window->m_tabs->markCloudSaved(index, record.name, record.origin);
    emit m_window->refreshLabelManagerSignal();
}

void CloudSaveSteps::endRefused(const UploadCloudInfo &record, int code)
{
    // With its tab open the user still has the label and is told why it is not
    // in the cloud; once the tab is gone the question is the last chance to
    // keep it.
    if (paperOf(record.scene)) {
        hideDialog();
        MessageWidget::instance()->showMessage(
            code == CodeStorageFull ? tr("The cloud storage is full, so the label was not saved to the cloud.")
                                    : tr("Your account is signed in on another device, so the label was not "
                                         "saved to the cloud. Please sign in again."),
            kWarning);
    } else {
        offerLocalSave(record);
    }
    // A session refusal also signs out and back in, after the message or the question.
    if (code == CodeSession)
        signInAgain();
}

void CloudSaveSteps::signInAgain()
{
    emit m_window->outSignal();
    emit m_window->inSignal();
}

void CloudSaveSteps::hideDialog()
{
    SaveOpenCloudDocumentDialog *dialog = m_window->saveOpenCloudDialog();
    if (dialog && dialog->isVisible())
        dialog->hide();
}

void CloudSaveSteps::offerLocalSave(const UploadCloudInfo &record)
{
    hideDialog();
    // Only answer 1 goes on to save.
    if (MessageWidget::instance()->showMessage(tr("Save Fail. Do you want to save it locally?"), kSaveFailQuestion) !=
        1)
        return;
    const int index = record.scene ? m_window->tabIndexOf(record.scene) : -1;
    if (index >= 1) {
        // The label that failed, not whichever tab is current now.
        m_window->m_centerWidget->tabWidget()->setCurrentIndex(index);
        m_window->action_saveas_triggered();
        return;
    }
    // With the tab gone, the document kept in the record is written out instead.
    saveKeptDocument(record);
}

void CloudSaveSteps::saveKeptDocument(const UploadCloudInfo &record)
{
    // A record without a document has nothing to write.
    if (record.document.isEmpty())
        return;
    // The suggested path is the save folder joined with the tab title at the time of the save.
    const QString path = FileChooser::getSaveFileName(m_window, tr("Save"),
                                                      IOManager::instance()->saveFilePath() + record.title,
                                                      QLatin1String(kDocumentFilter));
    if (path.isEmpty())
        return;
    QString reason;
    // The document is already enciphered as stored on disk and is written as it is; a negative
    // result is reported with the reason.
    if (DocumentFile::writeStoredDocument(path, record.document, &reason) < 0)
        m_window->reportWriteFailure(path, reason);
}
