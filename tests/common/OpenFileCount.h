#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// How many descriptors of this process are open on files inside folder.
inline int openFilesIn(const QString &folder)
{
    int count = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(descriptors.filePath(fd)).startsWith(folder + QLatin1Char('/')))
            ++count;
    }
    return count;
}
