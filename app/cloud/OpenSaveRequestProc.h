#pragma once

#include "Singleton.h"

#include <QObject>
#include <QString>
#include <QVariant>

// The open and save page's own request hub. Its cloud requests come with the
// cloud account work; until then it behaves as the program does without a
// session: it sends nothing and answers nothing.
class OpenSaveRequestProc : public QObject, public Singleton<OpenSaveRequestProc>
{
    Q_OBJECT

public:
    void getCloudData(const QString &parameters);
    void createNewFolder(const QString &parameters);
    void deleteFolderOrFile(const QString &parameters);
    void renameFolderOrFile(const QString &parameters);
    void pasteFolderOrFile(const QString &parameters);
    void getShareList(int projectId, int folderId, int fileType, int shareType, const QString &searchKey);
    void createNewFolderShare(const QVariant &parameters);
    void deleteShareFile(const QVariant &parameters);
    void renameShare(const QVariant &parameters);
    void pasteShare(const QVariant &parameters);

signals:
    void myCloudResponseDataSignal(int kind, const QVariant &data);
    void reloadMySharedSignal();
    void updateMyCloudDataSignal();

private:
    friend class Singleton<OpenSaveRequestProc>;
    OpenSaveRequestProc() = default;
    void refuse(const char *request);
};
