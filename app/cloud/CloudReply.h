#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>

// One reply of the cloud service, {"code", "data", "message"}: whether it could
// be read, its "code" (100 is success) and the whole body for the receivers.
struct CloudReply
{
    enum class State
    {
        Missing,    // no address or no body came
        Unreadable, // not JSON, or an empty document
        NoCode,     // JSON, but not an object with a "code"
        Coded,
    };
    static constexpr int Success = 100;

    State state = State::Missing;
    int code = 0;
    QJsonObject object;
    QByteArray body;

    bool hasCode() const { return state == State::Coded; }
    bool succeeded() const { return hasCode() && code == Success; }
    QJsonValue data() const { return object.value(QStringLiteral("data")); }
    // The whole reply as the result signals carry it.
    QVariant text() const { return QVariant(QString::fromUtf8(body)); }

    // Parses the body; state is Missing only for a null body.
    static CloudReply parse(const char *body);
};
