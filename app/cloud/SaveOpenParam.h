#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// The settings of one opening of the cloud open and save dialog.
struct SaveOpenParam
{
    int openSaveType = 0; // 0 save, 1 open; other values keep the title and ignore the choices
    int showFileType = 0; // the FileType the page offers
    int imageCase = 0;    // with kind 3 the value 1 makes "Local File" replace the image at imgurl
    int projectId = 0;    // the shared project the page works in, 0 for the own cloud
    int shareType = 0;
    QString imgurl;
    int shareUploadType = 0; // 1 when files are chosen for a shared folder
    QString fileName;        // the name the page proposes when saving

    // The record a variant holds or converts to; a default record otherwise.
    static SaveOpenParam fromVariant(const QVariant &value);
    // The compact JSON text the page is sent its settings in.
    QString toJson() const;
};

Q_DECLARE_METATYPE(SaveOpenParam)
