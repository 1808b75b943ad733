/*
 * Turns a raw reply body into a CloudReply. parse classifies the body as missing, unreadable,
 * without a code, or coded. read adds the error logging the reply handlers share.
 */
#include "CloudReply.h"

#include "Log.h"

#include <QJsonDocument>
#include <QJsonParseError>

CloudReply CloudReply::parse(const char *body)
{
    CloudReply reply;
    if (!body)
        return reply;
    reply.body = QByteArray(body);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
    // An empty object or array, such as {}, counts as Unreadable rather than as lacking a code.
    if (error.error != QJsonParseError::NoError || document.isNull() || document.isEmpty()) {
        reply.state = State::Unreadable;
        return reply;
    }
    reply.isObject = document.isObject();
    reply.object = document.object();
    const QJsonValue code = reply.object.value(QStringLiteral("code"));
    if (!document.isObject() || code.isUndefined()) {
        reply.state = State::NoCode;
        return reply;
    }
    reply.code = code.toInt();
    reply.state = State::Coded;
    return reply;
}

CloudReply CloudReply::read(const char *caller, int status, const char *body, int options)
{
    // With NullBodyUnreadable a null body is parsed as an empty string, so it becomes Unreadable
    // and gets logged. Without that option it stays Missing and nothing is logged.
    CloudReply reply = parse(!body && (options & NullBodyUnreadable) ? "" : body);
    if (reply.isUnreadable()) {
        const QByteArray shown = options & LogWithoutStatus ? QByteArray() : " " + QByteArray::number(status);
        writeLog(TESSRA_LOG_MODULE, LogLevel::Error, caller, __LINE__, "to json document fail.%s",
                 shown.constData());
    }
    return reply;
}
