#pragma once

#include "IOManager.h"
#include "PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

// Every test starts with an empty settings folder of its own (tests/isolated.sh
// gives each executable its own XDG data folder).
namespace SettingsFixture {

inline QString folder()
{
    return appDataPath();
}

inline QString file(const QString &name)
{
    return folder() + "/" + name;
}

inline void clear()
{
    QDir dir(dataLocation());
    if (!QFileInfo(dir.path()).isDir())
        QFile::remove(dir.path());
    dir.removeRecursively();
    QDir().mkpath(dir.path());
}

inline void writeText(const QString &path, const QByteArray &content)
{
    QFile out(path);
    QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    out.write(content);
}

inline QByteArray readText(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace SettingsFixture
