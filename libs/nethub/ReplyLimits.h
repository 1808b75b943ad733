#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>
#include <QVariant>

// Ends a reply that runs too long or grows too large. The reply is aborted, so
// it finishes through its own failure path; errorOf() then names the limit as
// the failure. A capped reply's body is collected while it arrives and read
// with takeBody(). A child of the reply: the watch ends with it.
//
// Header-only, since both the service library and the program's plain
// requests watch their replies with it.
class ReplyLimits : public QObject
{
public:
    enum class Clock
    {
        WholeTransfer, // the request fails once the limit has passed
        SinceLastByte, // the limit starts again with every byte received
    };
    enum class Failure
    {
        None,
        TimedOut,
        TooLarge,
    };
    // How a reply that passed its cap is reported.
    static constexpr QNetworkReply::NetworkError TooLargeError = QNetworkReply::UnknownContentError;

    // maxBytes 0 caps nothing; timeoutMs 0 sets no limit.
    static ReplyLimits *watch(QNetworkReply *reply, int timeoutMs, Clock clock, qint64 maxBytes)
    {
        return reply ? new ReplyLimits(reply, timeoutMs, clock, maxBytes) : nullptr;
    }

    static Failure failureOf(const QNetworkReply *reply)
    {
        return reply ? static_cast<Failure>(reply->property(failureProperty).toInt()) : Failure::None;
    }

    // The whole body of a finished reply: what a capped watch collected and
    // what is left in the reply; nothing once a limit was passed.
    static QByteArray takeBody(QNetworkReply *reply)
    {
        if (!reply || failureOf(reply) != Failure::None)
            return QByteArray();
        auto *limits = static_cast<ReplyLimits *>(reply->property(watchProperty).value<void *>());
        if (!limits)
            return reply->readAll();
        limits->collect();
        if (limits->m_chunks.size() == 1)
            return limits->m_chunks.takeFirst();
        QByteArray body;
        body.reserve(static_cast<int>(limits->m_collectedBytes));
        for (const QByteArray &chunk : qAsConst(limits->m_chunks))
            body += chunk;
        limits->m_chunks.clear();
        return body;
    }

    // The reply's error, with a passed limit in place of the abort it caused.
    static QNetworkReply::NetworkError errorOf(const QNetworkReply *reply)
    {
        switch (failureOf(reply)) {
        case Failure::TimedOut:
            return QNetworkReply::TimeoutError;
        case Failure::TooLarge:
            return TooLargeError;
        case Failure::None:
            break;
        }
        return reply ? reply->error() : QNetworkReply::UnknownNetworkError;
    }

private:
    // Kept on the reply, which outlives its watch until it is deleted.
    static constexpr const char *failureProperty = "tessraLimitFailure";
    static constexpr const char *watchProperty = "tessraLimitWatch";
    static constexpr qint64 readAhead = 1024 * 1024;

    ReplyLimits(QNetworkReply *reply, int timeoutMs, Clock clock, qint64 maxBytes)
        : QObject(reply), m_reply(reply), m_maxBytes(maxBytes)
    {
        if (timeoutMs > 0) {
            m_timer.setSingleShot(true);
            m_timer.setInterval(timeoutMs);
            connect(&m_timer, &QTimer::timeout, this, [this] { fail(Failure::TimedOut); });
            m_timer.start();
        }
        // A capped reply is collected as it comes, with the network thread
        // kept a short way ahead: a huge reply is never queued up in memory
        // before it is seen to pass its cap.
        if (maxBytes > 0) {
            reply->setProperty(watchProperty, QVariant::fromValue(static_cast<void *>(this)));
            reply->setReadBufferSize(readAhead);
            connect(reply, &QNetworkReply::readyRead, this, &ReplyLimits::collect);
        }
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
            if (declared.isValid())
                checkSize(declared.toLongLong());
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this, clock](qint64 received, qint64 total) {
            if (clock == Clock::SinceLastByte && received > m_received && m_timer.isActive())
                m_timer.start();
            m_received = received;
            checkSize(qMax(received, total));
        });
        connect(reply, &QNetworkReply::finished, &m_timer, &QTimer::stop);
    }

    void collect()
    {
        if (m_failure != Failure::None)
            return;
        const QByteArray chunk = m_reply->readAll();
        if (chunk.isEmpty())
            return;
        m_collectedBytes += chunk.size();
        m_chunks.append(chunk);
        checkSize(m_collectedBytes);
    }

    void checkSize(qint64 bytes)
    {
        if (m_maxBytes > 0 && bytes > m_maxBytes)
            fail(Failure::TooLarge);
    }

    void fail(Failure failure)
    {
        if (m_failure != Failure::None || !m_reply->isRunning())
            return;
        m_failure = failure;
        m_chunks.clear();
        m_reply->setProperty(failureProperty, static_cast<int>(failure));
        m_timer.stop();
        m_reply->abort(); // finishes the reply at once
    }

    QNetworkReply *m_reply;
    qint64 m_maxBytes;
    qint64 m_received = 0;
    qint64 m_collectedBytes = 0;
    QList<QByteArray> m_chunks;
    Failure m_failure = Failure::None;
    QTimer m_timer;
};
