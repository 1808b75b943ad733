#include "CloudReply.h"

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
    if (error.error != QJsonParseError::NoError || document.isNull() || document.isEmpty()) {
        reply.state = State::Unreadable;
        return reply;
    }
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
