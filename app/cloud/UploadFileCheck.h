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

    // What a list of chosen files came to: the first failure and its path, or
    // the paths joined by ";" for the HTTPS service.
    struct Outcome
    {
        Result result = Accepted;
        QString path;
        QString fileList;
    };

    // Checks the paths in order and stops at the first that fails, logging it
    // as caller; the label documents' data-source ids go into excelIdMap.
    static Outcome checkAll(const char *caller, const QStringList &paths, int fileType,
                            QMap<QString, int> &excelIdMap);
    // The largest accepted size in bytes; 0 for a type outside 1 to 4.
    static qint64 sizeLimit(int fileType);
    static Result check(const QString &path, int fileType);
    // For label documents: the file name (with extension) to the document's
    // data-source id, for each document that has one.
    static void addDataSourceId(QMap<QString, int> &excelIdMap, const QString &path);
};
