#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class LabelManagerView;
class QWidget;

// The cloud request objects' replies on the home page: passed on to the page
// as its events, failure codes shown as messages, local files and folders
// picked for cloud operations, and uploads into a shared project started.
class HomeCloudReplies : public QObject
{
    Q_OBJECT

public:
    // host parents the file dialogs; view is the home page's, null while there is none.
    HomeCloudReplies(QWidget *host, const QPointer<LabelManagerView> &view);

    void myCloudErrCode(int code);
    void myCloudResponseData(int kind, const QVariant &data);
    void updateMyCloudData();
    void updateFastPrintView();

    void fastPrintFolderTree(const QVariant &reply);
    void fastPrintFileList(const QVariant &reply);
    void openSharedFolderList(const QVariant &reply);
    void createNewFolder(const QVariant &reply);
    void changedSharedRootFolder();
    void reloadMyShared();
    void updateFileStatus();

    void nonExistSharedFile();
    QStringList getLocalFiles(const QString &title, const QString &filter);
    QString getExistingDirectory();
    void uploadLocalFileToShared(int fileType);

signals:
    // The page asked to open a cloud entry.
    void openEntrySignal(const QVariant &entry);

private:
    QWidget *m_host;
    const QPointer<LabelManagerView> &m_view;
};
