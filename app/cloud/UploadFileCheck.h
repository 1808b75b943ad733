#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The checks a local file passes before it is uploaded to the cloud, by file
// (folder) type: 1 label documents, 2 data files, 3 images, 4 backgrounds.
class UploadFileCheck
{
public:
    enum Result
    {
        Accepted,
        Empty,
        TooLarge,
        // The HTTPS service splits the upload list at ";": such a path would
        // upload other files.
        SeparatorInName,
        UnknownType,
    };

    // The largest accepted size in bytes; 0 for a type outside 1 to 4.
    static qint64 sizeLimit(int fileType);
    static Result check(const QString &path, int fileType);
    // For label documents: the file name (with extension) to the document's
    // data-source id, for each document that has one.
    static void addDataSourceId(QMap<QString, int> &excelIdMap, const QString &path);
};
