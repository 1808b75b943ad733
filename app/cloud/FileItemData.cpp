/*
 * Maps file extensions to cloud kinds, recovers a FileItemData from a QVariant, copies a picked
 * entry into its download record, and registers both records with Qt's meta-type system when the
 * program loads.
 */
#include "FileItemData.h"

#include "DownLoadFileInfo.h"

#include <QHash>

int FileType::kindOfExtension(const QString &extension)
{
    static const QHash<QString, int> kinds = {
        {QStringLiteral("tsr"), CloudDocument},   {QStringLiteral("xls"), CloudDatabase},
        {QStringLiteral("xlsx"), CloudDatabase},  {QStringLiteral("txt"), CloudDatabase},
        {QStringLiteral("png"), CloudImageFile},  {QStringLiteral("jpg"), CloudImageFile},
    };
    // Keys are lower case, so "PNG" finds CloudImageFile (3), while "pdf" falls back to Folder
    // (0).
    return kinds.value(extension.toLower(), Folder);
}

FileItemData FileItemData::fromVariant(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<FileItemData>())
        return value.value<FileItemData>();
    if (value.canConvert<FileItemData>()) {
        // convert changes the variant it is called on, so a copy of the const argument is
        // converted.
        QVariant copy = value;
        if (copy.convert(qMetaTypeId<FileItemData>()))
            return copy.value<FileItemData>();
    }
    return FileItemData();
}

DownLoadFileInfo downloadInfoOf(const FileItemData &item)
{
    // Nine fields carry over, fileUrl becoming url; the db fields and the listing fields are left
    // behind.
    DownLoadFileInfo info;
    info.kind = item.kind;
    info.name = item.name;
    info.id = item.id;
    info.extension = item.extension;
    info.url = item.fileUrl;
    info.reservedText = item.reservedText;
    info.hashValue = item.hashValue;
    info.linkedId = item.linkedId;
    info.imageCase = item.imageCase;
    return info;
}

void registerCloudFileMetaTypes()
{
    qRegisterMetaType<FileItemData>("FileItemData");
    qRegisterMetaType<DownLoadFileInfo>("DownLoadFileInfo");
    qRegisterMetaType<QList<FileItemData>>("QList<FileItemData>");
}

// Before any window connects a queued signal that carries the records.
Q_CONSTRUCTOR_FUNCTION(registerCloudFileMetaTypes)
