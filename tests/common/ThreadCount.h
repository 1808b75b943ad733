#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>

// How many threads of this process bear a name that starts with prefix (the
// kernel keeps the first 15 bytes of a thread's name).
inline int threadsNamed(const QByteArray &prefix)
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith(prefix))
            ++count;
    }
    return count;
}

// The same once joined threads have left: one can linger in /proc for a
// moment, one that was left running stays.
inline int threadsNamedAfterSettling(const QByteArray &prefix, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (threadsNamed(prefix) > 0 && !deadline.hasExpired())
        QThread::msleep(20);
    return threadsNamed(prefix);
}
