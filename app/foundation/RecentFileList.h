#pragma once

#include "RecentFileInfo.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

// The recent-documents list: one JSON array in one file, read whole and
// written whole on every change; nothing is kept between calls.
class RecentFileList
{
public:
    static constexpr int maxEntries = 50;

    explicit RecentFileList(QString filePath);

    // The raw file content, empty when it cannot be read.
    QByteArray readAll() const;
    // The "file" text of each entry that has one, in list order.
    static QStringList filePaths(const QByteArray &content);

    // Appends, or past the limit replaces the entry with the oldest time.
    void add(const RecentFileInfo &info) const;
    // Removes the first entry with the id.
    void remove(const QString &id) const;
    // Gives the entry a new title and renames its document within its folder,
    // keeping the extension. Answers the new path, or empty when nothing moved.
    QString rename(const QString &id, const QString &newTitle) const;
    void clear() const;

    static QString currentTime();

private:
    static QJsonArray parseArray(const QByteArray &content);
    QJsonArray readArray() const;
    void writeArray(const QJsonArray &array) const;

    QString m_filePath;
};
