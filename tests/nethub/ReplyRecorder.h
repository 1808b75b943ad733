#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Collects the callbacks of one request; its address is the request's user data.
struct ReplyRecorder
{
    struct Reply
    {
        QString url;
        int code;
        QByteArray body;
    };

    QList<Reply> replies;

    static int record(const char *replyUrl, int code, const char *body, void *userData)
    {
        static_cast<ReplyRecorder *>(userData)->replies.append(
            {QString::fromUtf8(replyUrl), code, QByteArray(body)});
        return 0;
    }
};
