#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// What a cloud entry is.
namespace FileType {
constexpr int Folder = 0;
constexpr int CloudDocument = 1;
constexpr int CloudDatabase = 2;
constexpr int CloudImageFile = 3;
constexpr int CloudBackground = 4;
// The kind a file's extension gives, compared in lower case; 0 for any
// extension the cloud does not keep.
int kindOfExtension(const QString &extension);
} // namespace FileType

// One entry of a cloud listing as the user picked it, on its way to the code
// that opens, uploads or downloads it.
struct FileItemData
{
    QString id;
    QString fatherId;
    QString name;
    QString imageUrl;
    QString size;
    QString fileUrl;
    QString extension;
    QString time;
    QString hashValue;
    QString reservedText;
    QString keywords;
    bool reservedFlagA = false;
    bool reservedFlagB = false;
    int imageCase = 0;
    int kind = FileType::Folder;
    int reservedNumber = 0;
    int shareType = 0;
    int type = 0;
    int projectId = 0;
    int authority = 0;
    bool reservedFlagC = false;
    bool reservedFlagD = false;
    QString linkedId; // a document's data source, or the document a data source serves
    QString dbUrl;
    QString dbName;
    QString dbExt;
    QString dbHashValue;

    // The record a variant holds or converts to; a default record otherwise.
    static FileItemData fromVariant(const QVariant &value);
};

Q_DECLARE_METATYPE(FileItemData)

struct DownLoadFileInfo;
// The download record of a picked entry.
DownLoadFileInfo downloadInfoOf(const FileItemData &item);

// Registers "FileItemData", "DownLoadFileInfo" and "QList<FileItemData>" for
// queued signals; done once at start-up, calling it again is harmless.
void registerCloudFileMetaTypes();
