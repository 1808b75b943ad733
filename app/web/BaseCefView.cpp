/*
 * Carries the page protocol of every embedded page view in both directions. To send, each send
 * method passes broadcast a setter. The event is created under the name plus "Event", the setter
 * adds at most one property keyed by the bare name, and the event goes out under the bare name. To
 * receive, the readers take only the first argument, either as JSON text cut at its first NUL or
 * as raw text, and differ in whether an empty argument list is logged. Load results leave as
 * loadResultSignal: true after a load ends and false after an error.
 */
#include "BaseCefView.h"

#include "IOManager.h"
#include "Log.h"
#include "QCefPageArguments.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QJsonDocument>
#include <QMessageBox>

#include <iterator>

namespace {

QCefEvent eventNamed(const char *name)
{
    // For "pageReload" the event is named "pageReloadEvent", while broadcast still sends it under
    // "pageReload".
    return QCefEvent((QString::fromUtf8(name) + "Event").toUtf8());
}

// The first argument's text, up to a NUL, as a JSON document; later arguments
// are never read.
QJsonDocument argumentDocument(const QVariant &argument)
{
    QByteArray bytes = argument.toString().toUtf8();
    // Text is cut at the first NUL before parsing, so a JSON object followed by a NUL and trailing
    // bytes parses as that object alone.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // A null document is still returned; its object() is empty, so callers get an empty map or
    // object for text that is not JSON.
    if (document.isNull())
        qDebug().noquote() << "===> please check the string " + QCefPageArguments::excerpt(QString::fromUtf8(bytes));
    return document;
}

QJsonDocument firstArgumentDocument(const QVariantList &arguments, const char *operation)
{
    // Unlike the in-place readers, an empty list is logged at trace level before the empty
    // document is returned.
    if (arguments.isEmpty()) {
        qDebug() << "arguments is empty.";
        writeLog(1, LogLevel::Trace, operation, __LINE__, "arguments is empty.");
        return QJsonDocument();
    }
    return argumentDocument(arguments.first());
}

QString messageBoxText(const char *label, const QString &value)
{
    return QStringLiteral("Current Thread: QT_UI\r\n%1: %2").arg(QLatin1String(label), value);
}

} // namespace

BaseCefView::BaseCefView(const QString &url, QWidget *parent) : QCefView(url, parent) {}

template <class Setter>
void BaseCefView::broadcast(const char *name, Setter setProperty)
{
    QCefEvent event = eventNamed(name);
    setProperty(event, QString::fromUtf8(name));
    broadcastEvent(QString::fromUtf8(name), event);
}

void BaseCefView::setTokenCode(const char *prefix)
{
    // The event is named after prefix, but its property key and broadcast name are always
    // "setTokenCode"; the property holds a JSON object with the user's token and code.
    const UserInfo user = IOManager::instance()->getUserInfo();
    QCefEvent event = eventNamed(prefix);
    QJsonObject session;
    session.insert("token", user.token);
    session.insert("code", user.maccode);
    event.setStringProperty("setTokenCode", QString::fromUtf8(QJsonDocument(session).toJson()));
    broadcastEvent("setTokenCode", event);
}

void BaseCefView::sendStringEvent(const char *name, const QString &value)
{
    broadcast(name, [&](QCefEvent &e, const QString &key) { e.setStringProperty(key, value); });
}

void BaseCefView::sendDoubleEvent(const char *name, double value)
{
    broadcast(name, [&](QCefEvent &e, const QString &key) { e.setDoubleProperty(key, value); });
}

void BaseCefView::sendBoolEvent(const char *name, bool value)
{
    broadcast(name, [&](QCefEvent &e, const QString &key) { e.setBoolProperty(key, value); });
}

void BaseCefView::sendIntEvent(const char *name, int value)
{
    broadcast(name, [&](QCefEvent &e, const QString &key) { e.setIntProperty(key, value); });
}

void BaseCefView::sendEvent(const char *name)
{
    // A no-op setter, so the event carries no property.
    broadcast(name, [](QCefEvent &, const QString &) {});
}

void BaseCefView::pageReload()
{
    sendEvent("pageReload");
}

void BaseCefView::showIMRedDot(const QString &value)
{
    sendStringEvent("showIMRedDot", value);
}

void BaseCefView::showMessagePushRedDot(const QString &value)
{
    sendStringEvent("showMessagePushRedDot", value);
}

QVariantMap BaseCefView::invokeMethodParamToMap(const QVariantList &arguments)
{
    return firstArgumentDocument(arguments, "BaseCefView::invokeMethodParamToMap").object().toVariantMap();
}

QJsonObject BaseCefView::invokeMethodParamToJsonObject(const QVariantList &arguments)
{
    return firstArgumentDocument(arguments, "BaseCefView::invokeMethodParamToJsonObject").object();
}

QString BaseCefView::invokeMethodParamToString(const QVariantList &arguments)
{
    if (arguments.isEmpty()) {
        qDebug() << "arguments is empty.";
        writeLog(1, LogLevel::Trace, "BaseCefView::invokeMethodParamToString", __LINE__, "arguments is empty.");
        return QString();
    }
    // Returns the text as it is, with no cut at NUL and no JSON check.
    return arguments.first().toString();
}

bool BaseCefView::readMapInPlace(const QVariantList &arguments, QVariantMap &map)
{
    if (arguments.isEmpty())
        return false;
    map = argumentDocument(arguments.first()).object().toVariantMap();
    // True even when the text is not JSON, since the map is then just empty; true means only that
    // an argument existed.
    return true;
}

bool BaseCefView::readObjectInPlace(const QVariantList &arguments, QJsonObject &object)
{
    if (arguments.isEmpty())
        return false;
    object = argumentDocument(arguments.first()).object();
    return true;
}

const char *BaseCefView::cloudReplyEvent(int kind)
{
    static const char *const events[] = {"setMycloudData", "setMycloudCreateFolderData", "setRenameFolderOrFileData",
                                         "setDeleteFolderOrFileData"};
    // Kind 1 gives "setMycloudData" and 4 gives "setDeleteFolderOrFileData"; 0, 5 or a negative
    // kind gives null, so no index falls outside the table.
    return kind >= 1 && kind <= int(std::size(events)) ? events[kind - 1] : nullptr;
}

bool BaseCefView::readText(const QVariantList &arguments, QString &text)
{
    if (arguments.isEmpty())
        return false;
    text = arguments.first().toString();
    return true;
}

void BaseCefView::answerQueryWithMessageBox(const QCefQuery &query)
{
    // Plain text: the request comes from the page.
    QMessageBox box(QMessageBox::Information, QStringLiteral("QCef Query Request"),
                    messageBoxText("Query", query.request()), QMessageBox::Ok, window());
    box.setTextFormat(Qt::PlainText);
    // exec blocks until the box closes, and only then does the page get its answer.
    box.exec();
    QCefQuery answer = query;
    // The answer is a copy of the query marked successful, with the request in upper case and
    // error code 0: "ping" comes back as "PING".
    answer.setResponseResult(true, query.request().toUpper(), 0);
    responseQCefQuery(answer);
}

void BaseCefView::showUrlRequestMessageBox(const QString &url)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("QCef Url Request"), messageBoxText("Url", url),
                    QMessageBox::Ok, window());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void BaseCefView::dragEnterEvent(QDragEnterEvent *event)
{
    // Ignoring the enter event refuses the drag, so no drop is accepted by this widget.
    event->ignore();
}

void BaseCefView::dropEvent(QDropEvent *event)
{
    event->ignore();
}

void BaseCefView::onLoadEnd(int)
{
    // The status code is not read: any finished load counts as a success, reported after
    // loadFinishSignal.
    emit loadFinishSignal();
    emit loadResultSignal(true);
}

void BaseCefView::onLoadError(int errorCode, const QString &errorText, const QString &failedUrl)
{
    qDebug() << errorCode << errorText << failedUrl;
    // On an error only loadResultSignal is emitted; loadFinishSignal is not.
    emit loadResultSignal(false);
}
