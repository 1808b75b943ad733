#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Local files for the upload and download tests.
namespace CloudTestFiles {

// A file of exactly size bytes (a label document with a data-source id when
// excelId is not empty and the size allows it); answers its path.
inline QString write(const QString &folder, const QString &name, qint64 size, const QString &excelId = QString())
{
    QByteArray content;
    if (!excelId.isEmpty())
        content = "<Tessra><paper excelid=\"" + excelId.toUtf8() + "\"/></Tessra>";
    if (content.size() < size)
        content += QByteArray(int(size - content.size()), ' ');
    content.truncate(int(size));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return QString();
    return path;
}

inline QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace CloudTestFiles
