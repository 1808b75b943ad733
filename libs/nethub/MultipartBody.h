#pragma once

#include <QByteArray>
#include <QString>

// The multipart/form-data bodies of the uploads and the usage data, with the one
// fixed boundary the cloud service expects.
class MultipartBody
{
public:
    enum class FilePart
    {
        Plain,    // filename="<name>"
        Document, // filename="/<name>_origin.ddl"
        Snapshot, // filename="/<name>_snap.png"
    };

    static const char boundary[];
    static QByteArray contentType();

    // A file part: its header, the bytes, then two line ends.
    void addFile(FilePart kind, const QString &name, const QByteArray &data);
    // A plain form field.
    void addField(const QString &name, const QString &value);
    bool isEmpty() const { return m_parts.isEmpty(); }
    // The parts and the closing boundary.
    QByteArray body() const;

    // Quotes and line breaks would end the file name or the header early.
    static QString safeFileName(const QString &name);
    // The file-name part of a path: a text without "." stays whole; otherwise "\"
    // counts as "/" and everything up to the last "/" goes, unless that "/" is
    // the first character.
    static QString fileNameOfPath(const QString &path);

private:
    QByteArray m_parts;
};
