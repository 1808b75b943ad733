#pragma once

#include <QMetaType>
#include <QString>

// One cloud file as the cloud pages and dialogs describe it.
struct FileItemData
{
    QString id;
    QString name;
    QString url;
    QString ext;
    QString updateTime;
    QString hash;
    QString type;
    QString relatedId;
    int kind = 0; // 1 label document, 2 data file, 3 image, 4 other (background)
    bool replaceImage = false;
};

Q_DECLARE_METATYPE(FileItemData)
