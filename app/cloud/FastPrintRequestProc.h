#pragma once

#include "Singleton.h"

#include <QObject>
#include <QString>
#include <QVariant>

// The folder tree and the file lists of the user's cloud for the home page's
// fast-print view; the replies go to the page as they came.
class FastPrintRequestProc : public QObject, public Singleton<FastPrintRequestProc>
{
    Q_OBJECT

public:
    // Always 0.
    int cloudFolderTree();
    // Remembers both arguments, signed in or not, then asks for the list.
    void refreshMyCloudFile(int fatherId, const QString &searchKey);
    // The list last asked for again; folder 0 before any.
    void refreshCurrentFileList();

signals:
    void errCodeSignal(int errCode);
    void getFolderTreeResponseSignal(const QVariant &reply);
    void getCloudFileListResponseSignal(const QVariant &reply);
    void openFileSignal(const QVariant &file);

private:
    friend class Singleton<FastPrintRequestProc>;
    FastPrintRequestProc() = default;

    static int cloudFolderTreeCallback(const char *url, int code, const char *data, void *receiver);
    static int myCloudFileListCallback(const char *url, int code, const char *data, void *receiver);
    // Hands a reply on: the whole text on success, the code otherwise.
    int relayReply(const char *caller, const char *url, int code, const char *data,
                   void (FastPrintRequestProc::*success)(const QVariant &));

    int m_fatherId = 0;
    QString m_searchKey;
};
