#pragma once

#include <QMetaType>
#include <QString>

// What the program keeps of a finished cloud download, by the local path of the
// downloaded file.
struct DownLoadFileInfo
{
    int kind = 0; // 2 data file, 3 image, 4 background
    QString fileName;
    QString id;
    QString ext;
    QString url;  // cloud address of the file
    QString path; // cloud path of the file
    QString hash;
    QString cloudId;
    int target = 0;
};

Q_DECLARE_METATYPE(DownLoadFileInfo)
