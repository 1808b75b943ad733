#pragma once

#include <QJsonArray>
#include <QMap>
#include <QString>

// The registration of uploaded files that follows an upload: one entry per
// entry of the upload reply's "data", as compact JSON. Names go in raw; the
// request percent-encodes the whole text once.
class UploadRegistration
{
public:
    // Label documents; "cloudDbId" for the names excelIdMap holds.
    static QString documents(const QJsonArray &data, const QMap<QString, int> &excelIdMap);
    // Data files and pictures.
    static QString files(const QJsonArray &data);
};
