/*
 * Builds the open and save page's own my-cloud and shared-project request children and relays
 * their replies under this object's signals. Each slot hands its arguments unchanged to exactly
 * one child, so replies come back only through the connections made here.
 */
#include "OpenSaveRequestProc.h"

#include "MyCloudRequestProc.h"
#include "MySharedRequestProc.h"

// Both children take this object as parent, so Qt deletes them with it; they exist before the
// connects below use them.
OpenSaveRequestProc::OpenSaveRequestProc()
    : m_myCloud(new MyCloudRequestProc(this)), m_shared(new MySharedRequestProc(this))
{
    // Signal-to-signal connections forward every emission with its arguments unchanged.
    connect(m_myCloud, &MyCloudRequestProc::myCloudResponseDataSignal, this,
            &OpenSaveRequestProc::myCloudResponseDataSignal);
    connect(m_myCloud, &MyCloudRequestProc::updateMyCloudDataSignal, this,
            &OpenSaveRequestProc::updateMyCloudDataSignal);
    connect(m_myCloud, &MyCloudRequestProc::errCodeSignal, this, &OpenSaveRequestProc::errCodeSignal);
    // Two shared signals are renamed on the way: createNewFolderSignal arrives as
    // createNewFolderShareSignal, reloadSignal as reloadMySharedSignal.
    connect(m_shared, &MySharedRequestProc::openSharedFolderListSignal, this,
            &OpenSaveRequestProc::openSharedFolderListSignal);
    connect(m_shared, &MySharedRequestProc::createNewFolderSignal, this,
            &OpenSaveRequestProc::createNewFolderShareSignal);
    connect(m_shared, &MySharedRequestProc::reloadSignal, this, &OpenSaveRequestProc::reloadMySharedSignal);
    // The shared child's error codes stay out: the page reports my cloud's only.
}

void OpenSaveRequestProc::createNewFolder(const QString &json)
{
    m_myCloud->createNewFolder(json);
}

void OpenSaveRequestProc::deleteFolderOrFile(const QString &json)
{
    m_myCloud->deleteFolderOrFile(json);
}

void OpenSaveRequestProc::getCloudData(const QString &json)
{
    m_myCloud->getCloudData(json);
}

void OpenSaveRequestProc::pasteFolderOrFile(const QString &json)
{
    m_myCloud->pasteFolderOrFile(json);
}

void OpenSaveRequestProc::renameFolderOrFile(const QString &json)
{
    m_myCloud->renameFolderOrFile(json);
}

void OpenSaveRequestProc::createNewFolderShare(const QVariant &args)
{
    m_shared->createNewFolderShare(args);
}

void OpenSaveRequestProc::deleteShareFile(const QVariant &args)
{
    m_shared->deleteShareFile(args);
}

void OpenSaveRequestProc::pasteShare(const QVariant &args)
{
    // Goes to the shared child's paste, unlike pasteFolderOrFile above, which pastes within my
    // cloud.
    m_shared->pasteFolderOrFile(args);
}

void OpenSaveRequestProc::renameShare(const QVariant &args)
{
    m_shared->renameShare(args);
}

void OpenSaveRequestProc::getShareList(int projectId, int folderId, int fileType, int shareType,
                                       const QString &keyword)
{
    m_shared->getShareList(projectId, folderId, fileType, shareType, keyword);
}

void OpenSaveRequestProc::openFile(const QVariant &args)
{
    m_shared->openFile(args);
}
