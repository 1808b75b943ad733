#pragma once

#include "Singleton.h"

#include <QObject>
#include <QString>
#include <QVariant>

class MyCloudRequestProc;
class MySharedRequestProc;

// The request object behind the cloud open and save page. Its own my-cloud
// and shared-project children keep the page's replies apart from the home
// page's, which uses the process-wide instances; a chosen set of the
// children's signals is relayed under the hub's names.
class OpenSaveRequestProc : public QObject, public Singleton<OpenSaveRequestProc>
{
    Q_OBJECT

public:
    MyCloudRequestProc *myCloud() const { return m_myCloud; }
    MySharedRequestProc *shared() const { return m_shared; }

public slots:
    void createNewFolder(const QString &json);
    void deleteFolderOrFile(const QString &json);
    void getCloudData(const QString &json);
    void pasteFolderOrFile(const QString &json);
    void renameFolderOrFile(const QString &json);
    void createNewFolderShare(const QVariant &args);
    void deleteShareFile(const QVariant &args);
    void pasteShare(const QVariant &args);
    void renameShare(const QVariant &args);
    void getShareList(int projectId, int folderId, int fileType, int shareType, const QString &keyword);
    void openFile(const QVariant &args);

signals:
    void myCloudResponseDataSignal(int kind, const QVariant &data);
    void openSharedFolderListSignal(const QVariant &data);
    void createNewFolderShareSignal(const QVariant &data);
    void reloadMySharedSignal();
    void updateMyCloudDataSignal();
    void errCodeSignal(int errCode);
    void updateLabelManagerSignal();

private:
    friend class Singleton<OpenSaveRequestProc>;
    OpenSaveRequestProc();

    MyCloudRequestProc *m_myCloud;   // owned as a child
    MySharedRequestProc *m_shared;   // owned as a child
};
