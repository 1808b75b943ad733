/*
 * Turns the home page's commands into signals, recent-list changes and cloud or shared-project
 * requests, and sends the page its events. onInvokeMethodNotify looks the command name up in the
 * methods table and runs that row with the view and the page's arguments. onQCefQueryRequest
 * answers the three numbered queries in place. The recent list lives in IOManager. Rows that act
 * on a local path first check it against that list with recentFileState, and each change they make
 * to the list is followed by refreshRecentList, so the page's "setRecord" shows the list as it now
 * stands. The event senders at the end pass their data through as given or as compact JSON text.
 */
#include "LabelManagerView.h"

#include "BuriedPoint.h"
#include "FastPrintRequestProc.h"
#include "IOManager.h"
#include "Log.h"
#include "MessageWidget.h"
#include "ModelDialogExecProc.h"
#include "MyCloudRequestProc.h"
#include "MySharedRequestProc.h"
#include "PathHelpers.h"
#include "QCefPageArguments.h"
#include "UserLoginDataProc.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

using Method = BaseCefView::PageMethod<LabelManagerView>;
using View = LabelManagerView;
using Args = QVariantList;

MyCloudRequestProc &myCloud()
{
    return MyCloudRequestProc::getInstance();
}

MySharedRequestProc &shared()
{
    return MySharedRequestProc::getInstance();
}

FastPrintRequestProc &fastPrint()
{
    return FastPrintRequestProc::getInstance();
}

// Each usage report carries event type 7 and the point code as Latin-1 text. loginPressed and
// userCenterPressed are its only callers.
void reportUsage(const char *point)
{
    BuriedPointInfo info;
    info.eventType = 7;
    info.pointCode = QString::fromLatin1(point);
    BuriedPoint::reportEvent(info);
}

// A text parsed as JSON as the dispatcher does it: up to a NUL, with the
// debug line for text that is not JSON.
QJsonObject parsedObject(const QString &text)
{
    // Only the text before the first NUL is parsed, so anything after a NUL never reaches the JSON
    // parser. A text with no NUL is parsed whole.
    QByteArray bytes = text.toUtf8();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Text that is not JSON gives a null document, and its object() is empty. Callers then read
    // empty values instead of failing.
    if (document.isNull())
        qDebug().noquote() << "===> please check the string " + QCefPageArguments::excerpt(QString::fromUtf8(bytes));
    return document.object();
}

// Rows emitting a signal: with the map in place, or with nothing read.
template <void (View::*signal)()>
void emitPlain(View &view, const Args &)
{
    (view.*signal)();
}

template <void (View::*signal)(const QVariant &)>
void emitMapInPlace(View &view, const Args &arguments)
{
    BaseCefView::emitMapInPlace<View, signal>(view, arguments);
}

// The map read with its log line, and nothing done when it is empty.
template <void (View::*signal)(const QVariant &)>
void emitMapUnlessEmpty(View &view, const Args &arguments)
{
    // An empty map ends the row without a signal, so these handlers never receive one.
    const QVariantMap map = BaseCefView::invokeMethodParamToMap(arguments);
    if (!map.isEmpty())
        (view.*signal)(map);
}

// The image list commands carry an empty text whatever the page sent.
template <void (View::*signal)(const QVariant &)>
void emitEmptyText(View &view, const Args &)
{
    (view.*signal)(QString());
}

// The page's text handed to a cloud request unchanged.
template <void (MyCloudRequestProc::*request)(const QString &)>
void forwardCloudText(View &, const Args &arguments)
{
    // Nothing is sent when readText fails. A text that reads fine is forwarded even when it is
    // empty.
    QString text;
    if (BaseCefView::readText(arguments, text))
        (myCloud().*request)(text);
}

// A shared-project request with the page's map; nothing when it is empty.
template <void (MySharedRequestProc::*request)(const QVariant &)>
void forwardSharedMap(View &, const Args &arguments)
{
    const QVariantMap map = BaseCefView::invokeMethodParamToMap(arguments);
    if (!map.isEmpty())
        (shared().*request)(map);
}

// The page's cloud entry as a reply of the given kind (9 open, 10 share the
// file, 11 share the folder).
template <int kind>
void cloudEntryReply(View &, const Args &arguments)
{
    // The row emits the cloud object's response signal itself, with the kind as its first value.
    // Nothing is requested from the cloud.
    QJsonObject object;
    if (BaseCefView::readObjectInPlace(arguments, object))
        emit myCloud().myCloudResponseDataSignal(kind, object);
}

// The type tells overSharedFolder which row asked: 1 for quitSharedFolder, 2 for overSharedFolder.
// The map's "id" is sent as an int, so a missing or non-numeric id becomes 0.
template <int type>
void endSharedProject(View &, const Args &arguments)
{
    const QVariantMap map = BaseCefView::invokeMethodParamToMap(arguments);
    if (!map.isEmpty())
        shared().overSharedFolder(map.value("id").toInt(), type);
}

// The list is changed first and refreshed after, so the page's "setRecord" carries the changed
// list.
void refreshAfter(View &view, void (IOManager::*change)())
{
    (IOManager::instance()->*change)();
    view.refreshRecentList();
}

// Whether the page's path may be acted on: a file of the recent list. One
// whose file is gone is said so and leaves the list.
bool presentRecentFile(View &view, const QString &path)
{
    // An empty path, or one the list doesn't know, leaves the switch as Unknown and reaches the
    // log line. Only Present lets the caller go on.
    switch (View::recentFileState(path)) {
    case View::RecentFile::Present:
        return true;
    case View::RecentFile::Gone:
        // For a gone file the user is told, the entry is removed and the page is refreshed, and
        // then the caller stops.
        view.dropGoneRecentFile(path);
        return false;
    case View::RecentFile::Unknown:
        break;
    }
    LOG_ERROR("not a file of the recent list: %s", qUtf8Printable(QCefPageArguments::excerpt(path)));
    return false;
}

void openRecent(View &view, const Args &arguments)
{
    QVariantMap map;
    if (!BaseCefView::readMapInPlace(arguments, map))
        return;
    // The page names the document by its path in "id". "title" goes with the signal as the file's
    // name.
    const QString path = map.value("id").toString();
    if (presentRecentFile(view, path))
        emit view.openLocalRecentlySignal(path, map.value("title").toString());
}

void printNowLocal(View &view, const Args &arguments)
{
    QVariantMap map;
    if (!BaseCefView::readMapInPlace(arguments, map))
        return;
    // An empty map is passed on without the recent-list check. A non-empty one must name, in "id",
    // a file that is present in the recent list.
    if (map.isEmpty() || presentRecentFile(view, map.value("id").toString()))
        emit view.printNowLocalSignal(map);
}

void deleteLabel(View &view, const Args &arguments)
{
    QString id;
    if (!BaseCefView::readText(arguments, id))
        return;
    // The id reaches removeRecentFile as the page sent it, with no path check. The page is sent
    // the list again after every call.
    IOManager::instance()->removeRecentFile(id);
    view.refreshRecentList();
}

void renameLabel(View &, const Args &arguments)
{
    QVariantMap map;
    // A map without "id" or "name" passes empty texts to modifyRecentFile.
    if (BaseCefView::readMapInPlace(arguments, map))
        IOManager::instance()->modifyRecentFile(map.value("id").toString(), map.value("name").toString());
}

// Shows the folder of a recent document in the file browser.
void openFilePath(View &view, const Args &arguments)
{
    QString path;
    if (!BaseCefView::readText(arguments, path) || !presentRecentFile(view, path))
        return;
    // canonicalPath gives the folder holding the file, with links resolved, so the file browser
    // opens that folder and not the file. The check above required an existing regular file, for
    // which this path is not empty.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).canonicalPath()));
}

void loginPressed(View &, const Args &)
{
    reportUsage("3.0.2");
    emit UserLoginDataProc::getInstance().loginSignal();
}

void userCenterPressed(View &, const Args &)
{
    reportUsage("3.3.0");
    ModelDialogExecProc::getInstance().execUserCenterDialog();
}

void getMySharedList(View &, const Args &arguments)
{
    const QVariantMap map = BaseCefView::invokeMethodParamToMap(arguments);
    if (map.isEmpty())
        return;
    // Any key the page leaves out reaches getShareList as 0, or as an empty search key.
    shared().getShareList(map.value("projectId").toInt(), map.value("folderId").toInt(), map.value("fileType").toInt(),
                          map.value("shareType").toInt(), map.value("searchKey").toString());
}

void openFileShare(View &, const Args &arguments)
{
    const QJsonObject object = BaseCefView::invokeMethodParamToJsonObject(arguments);
    if (!object.isEmpty())
        shared().openFile(object);
}

void shareFolderShare(View &, const Args &arguments)
{
    const QJsonObject object = BaseCefView::invokeMethodParamToJsonObject(arguments);
    if (!object.isEmpty())
        emit shared().sharedFolderSignal(object);
}

void deleteShare(View &, const Args &arguments)
{
    const QString text = BaseCefView::invokeMethodParamToString(arguments);
    if (!text.isEmpty())
        shared().deleteShareFile(text);
}

void getMyCloudFileList(View &, const Args &arguments)
{
    const QVariantMap map = BaseCefView::invokeMethodParamToMap(arguments);
    if (!map.isEmpty())
        fastPrint().refreshMyCloudFile(map.value("fatherId").toInt(), map.value("searchKey").toString());
}

void openMyCloudFile(View &, const Args &arguments)
{
    QJsonObject object = BaseCefView::invokeMethodParamToJsonObject(arguments);
    if (object.isEmpty())
        return;
    // Each opened cloud file gets "authority" set to 10000 before the signal. insert replaces any
    // value the page sent.
    object.insert("authority", 10000);
    emit fastPrint().openFileSignal(object);
}

void openCloudTemplate(View &view, const Args &arguments)
{
    QVariantMap map;
    // A map that can't be read, or that is empty, opens nothing.
    if (!BaseCefView::readMapInPlace(arguments, map) || map.isEmpty())
        return;
    const QString id = map.value("id").toString();
    const QString name = map.value("name").toString();
    LOG_TRACE("id = %s, nam = %s", qUtf8Printable(QCefPageArguments::excerpt(id)),
              qUtf8Printable(QCefPageArguments::excerpt(name)));
    // The signal's map is rebuilt from the page's "file", "id" and "name", with "docType" fixed at
    // 1. Every other key the page sent is dropped.
    emit view.openShareTemplateSignal(
        QVariantMap{{"file", map.value("file").toString()}, {"id", id}, {"docType", 1}, {"name", name}});
}

void selectImageFile(View &view, const Args &arguments)
{
    // Unlike the emitMapUnlessEmpty rows, this one emits even an empty map.
    emit view.selectImageFileSignal(BaseCefView::invokeMethodParamToMap(arguments));
}

// Each row pairs a command name from the page with the function run for it. onInvokeMethodNotify
// hands the page's method name and this table to dispatch. getTokenCode's row passes the view's
// class name as text.
const Method methods[] = {
    // Recent documents, local files and links.
    {"openUrl", emitMapInPlace<&View::openUrlSignal>},
    {"userCenterPressed", userCenterPressed},
    {"logoutPressed", [](View &, const Args &) { UserLoginDataProc::getInstance().logout(); }},
    {"openRecent", openRecent},
    {"deleteLabel", deleteLabel},
    {"clearLabel", [](View &view, const Args &) { refreshAfter(view, &IOManager::clearRecentFiles); }},
    {"renameLabel", renameLabel},
    {"openFilePath", openFilePath},
    {"openMyTemplate", emitMapInPlace<&View::openRecentlySignal>},
    {"quicklyCreate", emitMapInPlace<&View::quicklyCreateSignal>},
    {"buyProduct", emitMapInPlace<&View::buyProductSignal>},
    {"printNowLocal", printNowLocal},
    {"printNowCloud", emitMapInPlace<&View::printNowCloudSignal>},
    // Account and messages.
    {"imCustomerPressed", [](View &, const Args &) { UserLoginDataProc::getInstance().openMyMessage(); }},
    {"showMessagePush", emitPlain<&View::showMessagePushSignal>},
    {"loginPressed", loginPressed},
    {"getTokenCode", [](View &view, const Args &) { view.setTokenCode("LabelManagerView"); }},
    // My cloud documents.
    {"getMycloudData", forwardCloudText<&MyCloudRequestProc::getCloudData>},
    {"openFile", cloudEntryReply<9>},
    {"shareFile", cloudEntryReply<10>},
    {"shareFolder", cloudEntryReply<11>},
    {"createNewFolder", forwardCloudText<&MyCloudRequestProc::createNewFolder>},
    {"uploadFile", forwardCloudText<&MyCloudRequestProc::uploadFile>},
    {"download", forwardCloudText<&MyCloudRequestProc::download>},
    {"batchDownload", forwardCloudText<&MyCloudRequestProc::batchDownload>},
    {"delete", forwardCloudText<&MyCloudRequestProc::deleteFolderOrFile>},
    {"rename", forwardCloudText<&MyCloudRequestProc::renameFolderOrFile>},
    {"paste", forwardCloudText<&MyCloudRequestProc::pasteFolderOrFile>},
    // Shared projects.
    {"getMySharedList", getMySharedList},
    {"openFileShare", openFileShare},
    {"shareFolderShare", shareFolderShare},
    {"createNewFolderShare", forwardSharedMap<&MySharedRequestProc::createNewFolderShare>},
    {"uploadFileShare", forwardSharedMap<&MySharedRequestProc::uploadFileShare>},
    {"deleteShare", deleteShare},
    {"renameShare", forwardSharedMap<&MySharedRequestProc::renameShare>},
    {"pasteShare", forwardSharedMap<&MySharedRequestProc::pasteFolderOrFile>},
    {"cancelShareFile", forwardSharedMap<&MySharedRequestProc::cancelShareFile>},
    {"quitSharedFolder", endSharedProject<1>},
    {"overSharedFolder", endSharedProject<2>},
    // Fast printing from the cloud.
    {"getMyCloudFolderTree", [](View &, const Args &) { fastPrint().cloudFolderTree(); }},
    {"getMyCloudFileList", getMyCloudFileList},
    {"openMyCloudFile", openMyCloudFile},
    // Templates, feedback, shop, PDF and picture printing.
    {"openCloudTemplate", openCloudTemplate},
    {"feedback", emitPlain<&View::feedbackSignal>},
    {"recordShopInfo", emitMapUnlessEmpty<&View::recordShopInfoSignal>},
    {"getShopTemplate", emitMapUnlessEmpty<&View::getShopTemplateSignal>},
    {"getPrintList", emitPlain<&View::getPrintListSignal>},
    {"selectPdfFile", emitPlain<&View::selectPdfFileSignal>},
    {"pdfEdit", emitPlain<&View::pdfEditSignal>},
    {"getImageList", emitMapUnlessEmpty<&View::getImageListSignal>},
    {"changeCurrentPrint", emitMapUnlessEmpty<&View::changeCurrentPrintSignal>},
    {"setPrintPdf", emitPlain<&View::setPrintPdfSignal>},
    {"startPrintPdf", emitMapUnlessEmpty<&View::startPrintPdfSignal>},
    {"recognizeCreate", emitMapUnlessEmpty<&View::recognizeCreateSignal>},
    {"selectImageFile", selectImageFile},
    {"getPreviewImageList", emitMapUnlessEmpty<&View::getPreviewImageListSignal>},
    {"appendImageFile", emitEmptyText<&View::appendImageFileSignal>},
    {"clearImageFile", emitEmptyText<&View::clearImageFileSignal>},
    {"startPrintImage", emitMapUnlessEmpty<&View::startPrintImageSignal>},
};

// Compact JSON has no line feeds or indentation between items. Every JSON event in this file is
// sent in this form.
QString compact(const QJsonDocument &document)
{
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

QString statusText(const QVariant &status)
{
    // Example: a status of 3 is sent as {"status":3}. A value that can't convert to a number
    // becomes 0.
    return compact(QJsonDocument(QJsonObject{{"status", status.toInt()}}));
}

} // namespace

LabelManagerView::LabelManagerView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

QString LabelManagerView::recentListText()
{
    // The text is read from IOManager again on each call. The view keeps no copy of the list.
    return QString::fromUtf8(IOManager::instance()->readRecentFiles()).remove(QLatin1Char('\n'));
}

bool LabelManagerView::isRecentFile(const QString &path)
{
    // Gone and Unknown both give false.
    return recentFileState(path) == RecentFile::Present;
}

LabelManagerView::RecentFile LabelManagerView::recentFileState(const QString &path)
{
    // An empty path is never a file of the list and is not looked up.
    if (path.isEmpty())
        return RecentFile::Unknown;
    const QFileInfo wanted(path);
    const QStringList recent = IOManager::instance()->recentFilePaths(IOManager::instance()->readRecentFiles());
    // For a regular file, both the path and each entry go through resolvedPath before they are
    // compared, so two spellings of the same file can match.
    if (wanted.isFile()) {
        const QString canonical = resolvedPath(path);
        for (const QString &entry : recent)
            if (!canonical.isEmpty() && resolvedPath(entry) == canonical)
                return RecentFile::Present;
        // An existing file that is missing from the list is Unknown, not Gone.
        return RecentFile::Unknown;
    }
    // Nothing to resolve links with: the entry's own text names the file.
    return recentEntryOf(path).isEmpty() ? RecentFile::Unknown : RecentFile::Gone;
}

QString LabelManagerView::recentEntryOf(const QString &path)
{
    // Both sides go through cleanPath, so "/x//y/../z" finds the entry "/x/z". The entry comes
    // back exactly as stored, ready for removeRecentFile.
    const QString wanted = QDir::cleanPath(path);
    const QStringList recent = IOManager::instance()->recentFilePaths(IOManager::instance()->readRecentFiles());
    for (const QString &entry : recent)
        if (QDir::cleanPath(entry) == wanted)
            return entry;
    return QString();
}

void LabelManagerView::dropGoneRecentFile(const QString &path)
{
    // The entry is looked up before anything changes, so removeRecentFile gets the list's own text
    // and not the page's spelling.
    const QString entry = recentEntryOf(path);
    LOG_ERROR("No file. filePath = %s", qUtf8Printable(QCefPageArguments::excerpt(path)));
    MessageWidget::instance()->showMessage(tr("File does not exist or path error!"), 0);
    if (!entry.isEmpty())
        IOManager::instance()->removeRecentFile(entry);
    // The page is refreshed even when no entry was found.
    refreshRecentList();
}

void LabelManagerView::refreshRecentList()
{
    setRecord(recentListText());
}

void LabelManagerView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    // browserId and frameId are ignored, so commands from every frame go through the same table.
    dispatch(*this, methods, method, arguments);
}

void LabelManagerView::onQCefQueryRequest(const QCefQuery &query)
{
    // The request is JSON with an "id" that names the query. Text that isn't JSON gives an empty
    // map, an empty id, and therefore no reply.
    const QVariantMap request = parsedObject(query.request()).toVariantMap();
    const QString id = request.value("id").toString();
    QString answer;
    if (id == QLatin1String("100")) {
        answer = recentListText();
    } else if (id == QLatin1String("101")) {
        const QString file = QString::fromUtf8(request.value("file").toString().toUtf8());
        // The answer is "1" when the connected handler returns true and "0" otherwise. With no
        // handler connected, emitting a signal that returns a value gives a default-constructed
        // bool, which is false.
        answer = emit fileIsOpenSignal(file) ? QStringLiteral("1") : QStringLiteral("0");
    } else if (id == QLatin1String("102")) {
        // "data" is itself JSON text inside the request, so it is parsed a second time.
        const QVariantMap data = parsedObject(request.value("data").toString()).toVariantMap();
        answer = IOManager::instance()->modifyRecentFile(data.value("id").toString(), data.value("name").toString());
        // The page gets the list again only when modifyRecentFile returns non-empty text. That
        // text is the query's answer either way.
        if (!answer.isEmpty())
            refreshRecentList();
    } else {
        // Any other id gets no reply at all, not even a failure.
        return;
    }
    // The query arrives const, so the result is set on a copy before it is returned.
    QCefQuery reply = query;
    reply.setResponseResult(true, answer, 0);
    responseQCefQuery(reply);
}

void LabelManagerView::sendJsonEvent(const char *name, const QJsonDocument &document)
{
    sendStringEvent(name, compact(document));
}

void LabelManagerView::cancelSelect()
{
    sendEvent("cancelSelect");
}

void LabelManagerView::changeUnit(const QVariant &document)
{
    sendJsonEvent("changeUnit", document.toJsonDocument());
}

void LabelManagerView::changeLanguage(const QVariant &document)
{
    sendJsonEvent("changeLanguage", document.toJsonDocument());
}

void LabelManagerView::changedSharedRootFolder(const QString &text)
{
    sendStringEvent("changedSharedRootFolder", text);
}

void LabelManagerView::parsePdfing()
{
    sendEvent("parsePdfing");
}

void LabelManagerView::pdfCropStatus(const QVariant &status)
{
    sendStringEvent("pdfCropStatus", statusText(status));
}

void LabelManagerView::printStatus()
{
    sendEvent("printStatus");
}

void LabelManagerView::reload()
{
    sendEvent("reload");
}

void LabelManagerView::setMyCloudDataUpdate()
{
    sendEvent("setMyCloudDataUpdate");
}

void LabelManagerView::setCloudFileListData(const QString &reply)
{
    sendStringEvent("setCloudFileListData", reply);
}

void LabelManagerView::setCloudFolderTreeData(const QString &reply)
{
    sendStringEvent("setCloudFolderTreeData", reply);
}

void LabelManagerView::setImageList(const QVariant &object)
{
    // A value that isn't a JSON object is sent as {}.
    sendJsonEvent("setImageList", QJsonDocument(object.toJsonObject()));
}

void LabelManagerView::setImagePrintImages(const QVariant &object)
{
    sendJsonEvent("setImagePrintImages", QJsonDocument(object.toJsonObject()));
}

void LabelManagerView::myCloudResponseData(int kind, const QVariant &data)
{
    // cloudReplyEvent gives the event name for the kind, or null. A null name sends nothing.
    if (const char *name = cloudReplyEvent(kind))
        sendStringEvent(name, data.toString());
}

void LabelManagerView::setMySharedList(const QString &reply)
{
    sendStringEvent("setMySharedList", reply);
}

void LabelManagerView::setMyshareCreateFolderData(const QString &reply)
{
    sendStringEvent("setMyshareCreateFolderData", reply);
}

void LabelManagerView::setPrintList(const QVariant &array)
{
    // A value that isn't a JSON array is sent as [].
    sendJsonEvent("setPrintList", QJsonDocument(array.toJsonArray()));
}

void LabelManagerView::setRecord(const QString &list)
{
    sendStringEvent("setRecord", list);
}

void LabelManagerView::setTabHtml(const QVariant &document)
{
    sendJsonEvent("setTabHtml", document.toJsonDocument());
}

void LabelManagerView::createFail(const QVariant &status)
{
    sendStringEvent("createFail", statusText(status));
}

void LabelManagerView::getRfidData(const QVariant &document)
{
    sendJsonEvent("getRfidData", document.toJsonDocument());
}

void LabelManagerView::hideMenu()
{
    sendEvent("hideMenu");
}

void LabelManagerView::resetData()
{
    sendEvent("resetData");
}

void LabelManagerView::templateReload()
{
    sendEvent("templateReload");
}

void LabelManagerView::updateFileStatus()
{
    sendEvent("updateFileStatus");
}

void LabelManagerView::updateUserInfo()
{
    sendEvent("updateUserInfo");
}
