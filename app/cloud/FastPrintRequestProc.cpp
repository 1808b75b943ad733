/*
 * Builds the form bodies of the cloud folder-tree and folder-listing requests, sends each through
 * a CloudRequestFrame made for that call, and turns each reply into one signal. Both callbacks end
 * in relayReply, which emits the matching success signal with the reply's whole text, or
 * errCodeSignal with the code. refreshMyCloudFile stores its folder and search key first, so
 * refreshCurrentFileList can repeat the last listing.
 */
#include "FastPrintRequestProc.h"

#include "CloudRequestFrame.h"
#include "IPrefStoreService.h"
#include "Log.h"
#include "UrlCoding.h"

namespace {

constexpr int kMyCloud = 1;      // "type": the user's own cloud
constexpr int kNewestFirst = 2;  // "sequence"
constexpr int kAnywhere = 2;     // "position" of a search

} // namespace

int FastPrintRequestProc::cloudFolderTree()
{
    const CloudRequestFrame frame("FastPrintRequestProc::cloudFolderTree");
    // The result of send is not passed on, so 0 is returned even when the frame sent nothing.
    frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getCloudfolderFoldertree,
               QStringLiteral("type=%1").arg(kMyCloud).toUtf8(), this,
               [this](const char *url, int code, const char *data) { cloudFolderTreeCallback(url, code, data, this); });
    return 0;
}

void FastPrintRequestProc::refreshMyCloudFile(int fatherId, const QString &searchKey)
{
    // Stored before the frame is checked, so refreshCurrentFileList repeats this listing even when
    // this send does not go out.
    m_fatherId = fatherId;
    m_searchKey = searchKey;
    const CloudRequestFrame frame("FastPrintRequestProc::refreshMyCloudFile");
    // For folder 12 this gives "type=1&fatherId=12&sequence=2"; a non-empty key then appends
    // "&keyWords=<encoded key>&position=2".
    QString body = QStringLiteral("type=%1&fatherId=%2&sequence=%3").arg(kMyCloud).arg(fatherId).arg(kNewestFirst);
    if (!searchKey.isEmpty())
        // One substitution pass: the encoded text may hold "%2"-like sequences.
        body += QStringLiteral("&keyWords=%1&position=%2").arg(percentEncode(searchKey), QString::number(kAnywhere));
    frame.send(CloudRequestFrame::Method::Post, &IPrefStoreService::getCloudfolderList, body.toUtf8(), this,
               [this](const char *url, int code, const char *data) { myCloudFileListCallback(url, code, data, this); });
}

void FastPrintRequestProc::refreshCurrentFileList()
{
    refreshMyCloudFile(m_fatherId, m_searchKey);
}

int FastPrintRequestProc::cloudFolderTreeCallback(const char *url, int code, const char *data, void *receiver)
{
    return static_cast<FastPrintRequestProc *>(receiver)->relayReply(
        "FastPrintRequestProc::cloudFolderTreeCallback", url, code, data,
        &FastPrintRequestProc::getFolderTreeResponseSignal);
}

int FastPrintRequestProc::myCloudFileListCallback(const char *url, int code, const char *data, void *receiver)
{
    return static_cast<FastPrintRequestProc *>(receiver)->relayReply(
        "FastPrintRequestProc::myCloudFileListCallback", url, code, data,
        &FastPrintRequestProc::getCloudFileListResponseSignal);
}

int FastPrintRequestProc::relayReply(const char *caller, const char *url, int code, const char *data,
                                     void (FastPrintRequestProc::*success)(const QVariant &))
{
    const CloudReply reply = CloudRequestFrame::readReply(caller, url, code, data);
    // A reply without a code emits nothing; readReply has already logged why.
    if (!reply.hasCode())
        return -1;
    if (reply.succeeded()) {
        emit(this->*success)(reply.text());
        return 0;
    }
    // The server's "message" is logged under the callback's name.
    emit errCodeSignal(reply.code);
    writeLog(TESSRA_LOG_MODULE, LogLevel::Error, caller, __LINE__, "%s",
             qUtf8Printable(reply.object.value(QStringLiteral("message")).toString()));
    return -1;
}
