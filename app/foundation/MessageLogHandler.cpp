/*
 * Formats each Qt message as level, source position, text and local time, and appends it as one
 * CRLF-ended line to a log file.
 */
#include "MessageLogHandler.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QTextStream>

namespace {

QString levelText(QtMsgType type)
{
    // Info messages, and any type not listed, get an empty level text.
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug:");
    case QtWarningMsg:
        return QStringLiteral("Warning:");
    case QtCriticalMsg:
        return QStringLiteral("Critical:");
    case QtFatalMsg:
        return QStringLiteral("Fatal:");
    case QtInfoMsg:
        break;
    }
    return QString();
}

} // namespace

void tessraMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The mutex keeps lines from concurrent threads from interleaving; the file is opened and
    // closed for each message, and a failed open drops the message silently.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString where = QString("File:(%1) Line:(%2)").arg(QString(context.file)).arg(context.line);
    const QString when =
        QString("(%1)").arg(QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss ddd"));
    QFile file("tessraLog.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream stream(&file);
    stream << QString("%1 %2 %3 %4").arg(levelText(type), where, message, when) << "\r\n";
}
