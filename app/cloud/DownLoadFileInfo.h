#pragma once

#include <QMetaType>
#include <QString>

// The bookkeeping of one cloud-file download: kept while it runs and, by the
// local path of the file, once it has finished.
struct DownLoadFileInfo
{
    int kind = 0; // a FileType; only a non-zero kind with a name is reported
    QString name; // without extension
    QString id;
    QString extension;
    QString url;
    QString reservedText;
    QString hashValue;
    QString linkedId; // the document a data source serves
    int imageCase = 0;
};

Q_DECLARE_METATYPE(DownLoadFileInfo)
