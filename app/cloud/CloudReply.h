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
    // How read() treats a body it cannot use.
    enum ReadOption
    {
        LogStatus = 0,            // an unreadable body's log line ends in the status
        LogWithoutStatus = 0x1,   // ... or carries no status
        NullBodyUnreadable = 0x2, // no body at all reads, and logs, as an empty one
    };

    State state = State::Missing;
    int code = 0;
    // The body is a JSON object (it may still lack a "code").
    bool isObject = false;
    QJsonObject object;
    QByteArray body;

    bool hasCode() const { return state == State::Coded; }
    bool succeeded() const { return hasCode() && code == Success; }
    bool isUnreadable() const { return state == State::Unreadable; }
    QJsonValue data() const { return object.value(QStringLiteral("data")); }
    // The whole reply as the result signals carry it.
    QVariant text() const { return QVariant(QString::fromUtf8(body)); }

    // Parses the body; state is Missing only for a null body.
    static CloudReply parse(const char *body);
    // The reply handlers' reading: parses the body and logs an unreadable one
    // as caller's line: the JSON failure text and the status.
    static CloudReply read(const char *caller, int status, const char *body, int options = LogStatus);
};
