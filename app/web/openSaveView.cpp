/*
 * Carries each named command from the cloud open and save page through the methods table to a
 * handler. The handlers either forward the page's text or map to the OpenSaveRequestProc
 * singleton, or raise one of the view's own signals for the dialog. onInvokeMethodNotify hands
 * every call to the base class's dispatch together with that table. The senders at the end push
 * replies back into the page as named events, some with a string payload and some without one.
 */
#include "openSaveView.h"

#include "OpenSaveRequestProc.h"

#include <QJsonObject>

namespace {

using Method = BaseCefView::PageMethod<openSaveView>;

// Every handler reaches the same process-wide request object through this call; no pointer to it
// is stored.
OpenSaveRequestProc &hub()
{
    return OpenSaveRequestProc::getInstance();
}

// Calls the hub with the page's text as it came; nothing without an argument.
template <void (OpenSaveRequestProc::*request)(const QString &)>
void forwardText(openSaveView &, const QVariantList &arguments)
{
    QString text;
    if (BaseCefView::readText(arguments, text))
        (hub().*request)(text);
}

// Calls the hub with the page's object as a map; nothing when it is empty.
template <void (OpenSaveRequestProc::*request)(const QVariant &)>
void forwardMap(openSaveView &, const QVariantList &arguments)
{
    const QVariantMap map = BaseCefView::invokeMethodParamToMap(arguments);
    if (!map.isEmpty())
        (hub().*request)(map);
}

void getMySharedList(openSaveView &, const QVariantList &arguments)
{
    const QVariantMap map = BaseCefView::invokeMethodParamToMap(arguments);
    if (map.isEmpty())
        return;
    // Each of the five fields is read by key, so a key the page leaves out arrives as 0 or as an
    // empty search text: for example, {"projectId": 5} calls getShareList(5, 0, 0, 0, "").
    hub().getShareList(map.value("projectId").toInt(), map.value("folderId").toInt(), map.value("fileType").toInt(),
                       map.value("shareType").toInt(), map.value("searchKey").toString());
}

void deleteShare(openSaveView &, const QVariantList &arguments)
{
    // Unlike the other share commands, a delete takes the argument as a string, not a map; an
    // empty string sends nothing.
    const QString text = BaseCefView::invokeMethodParamToString(arguments);
    if (!text.isEmpty())
        hub().deleteShareFile(text);
}

void openFile(openSaveView &, const QVariantList &arguments)
{
    QJsonObject object;
    // No hub method is called here: the object goes out on the hub's own response signal with kind
    // 9, so it reaches whatever listens to that signal.
    if (BaseCefView::readObjectInPlace(arguments, object))
        emit hub().myCloudResponseDataSignal(9, object);
}

void openUploadShareFiles(openSaveView &view, const QVariantList &arguments)
{
    QString text;
    if (BaseCefView::readText(arguments, text))
        emit view.openUploadShareFilesSignal(text);
}

void saveFile(openSaveView &view, const QVariantList &arguments)
{
    // A call with no arguments returns before any conversion; an argument that converts to an
    // empty map is dropped as well.
    if (arguments.isEmpty())
        return;
    const QVariantMap map = BaseCefView::invokeMethodParamToMap(arguments);
    if (!map.isEmpty())
        emit view.saveFileSignal(map);
}

// Each row pairs the page's command name with its handler. getDataStatus, loginPressed and cancel
// ignore their arguments, and getTokenCode passes the view's own name to setTokenCode.
const Method methods[] = {
    {"getDataStatus", [](openSaveView &view, const QVariantList &) { emit view.getDataStatusSignal(); }},
    {"getMycloudData", forwardText<&OpenSaveRequestProc::getCloudData>},
    {"getTokenCode", [](openSaveView &view, const QVariantList &) { view.setTokenCode("openSaveView"); }},
    {"openFile", openFile},
    {"createNewFolder", forwardText<&OpenSaveRequestProc::createNewFolder>},
    {"delete", forwardText<&OpenSaveRequestProc::deleteFolderOrFile>},
    {"rename", forwardText<&OpenSaveRequestProc::renameFolderOrFile>},
    {"paste", forwardText<&OpenSaveRequestProc::pasteFolderOrFile>},
    {"loginPressed", [](openSaveView &view, const QVariantList &) { emit view.loginSignal(); }},
    {"getMySharedList", getMySharedList},
    {"createNewFolderShare", forwardMap<&OpenSaveRequestProc::createNewFolderShare>},
    {"deleteShare", deleteShare},
    {"renameShare", forwardMap<&OpenSaveRequestProc::renameShare>},
    {"pasteShare", forwardMap<&OpenSaveRequestProc::pasteShare>},
    {"openUploadShareFiles", openUploadShareFiles},
    {"saveFile", saveFile},
    {"cancel", [](openSaveView &view, const QVariantList &) { emit view.cancelSignal(); }},
};

} // namespace

openSaveView::openSaveView(const QString &url, QWidget *parent) : BaseCefView(url, parent) {}

void openSaveView::onInvokeMethodNotify(int, int, const QString &method, const QVariantList &arguments)
{
    // The browser and frame ids play no part: only the method name and its arguments choose and
    // feed the handler.
    dispatch(*this, methods, method, arguments);
}

void openSaveView::setDataStatus(const QString &parameters)
{
    sendStringEvent("setDataStatus", parameters);
}

void openSaveView::myCloudResponseData(int kind, const QVariant &data)
{
    // cloudReplyEvent gives no name for an unknown kind, and such a reply is dropped; the data
    // always goes to the page as its string form.
    if (const char *name = cloudReplyEvent(kind))
        sendStringEvent(name, data.toString());
}

void openSaveView::setMySharedList(const QString &reply)
{
    sendStringEvent("setMySharedList", reply);
}

void openSaveView::setMyshareCreateFolderData(const QString &reply)
{
    sendStringEvent("setMyshareCreateFolderData", reply);
}

void openSaveView::reload()
{
    // This event and setMyCloudDataUpdate carry no payload, unlike the string events above.
    sendEvent("reload");
}

void openSaveView::setMyCloudDataUpdate()
{
    sendEvent("setMyCloudDataUpdate");
}
