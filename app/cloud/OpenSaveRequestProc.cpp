#include "OpenSaveRequestProc.h"

#include "Log.h"

void OpenSaveRequestProc::refuse(const char *request)
{
    LOG_ERROR("%s: no session, nothing sent", request);
}

void OpenSaveRequestProc::getCloudData(const QString &)
{
    refuse("getCloudData");
}

void OpenSaveRequestProc::createNewFolder(const QString &)
{
    refuse("createNewFolder");
}

void OpenSaveRequestProc::deleteFolderOrFile(const QString &)
{
    refuse("deleteFolderOrFile");
}

void OpenSaveRequestProc::renameFolderOrFile(const QString &)
{
    refuse("renameFolderOrFile");
}

void OpenSaveRequestProc::pasteFolderOrFile(const QString &)
{
    refuse("pasteFolderOrFile");
}

void OpenSaveRequestProc::getShareList(int, int, int, int, const QString &)
{
    refuse("getShareList");
}

void OpenSaveRequestProc::createNewFolderShare(const QVariant &)
{
    refuse("createNewFolderShare");
}

void OpenSaveRequestProc::deleteShareFile(const QVariant &)
{
    refuse("deleteShareFile");
}

void OpenSaveRequestProc::renameShare(const QVariant &)
{
    refuse("renameShare");
}

void OpenSaveRequestProc::pasteShare(const QVariant &)
{
    refuse("pasteShare");
}
