#pragma once

#include <QByteArray>
#include <QString>

// What one cloud save of a label carries.
struct CloudSaveRequest
{
    QString token;
    QByteArray image;
    QByteArray document; // enciphered and Base64-encoded, as stored on disk
    QString size;        // "w*h" in millimetres
    QString name;
    QString description;
    QString source = QStringLiteral("pc");
    QString folderId;
};
