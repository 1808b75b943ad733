#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

class MainWidget;
class SaveOpenCloudDocumentDialog;

// Where the main window meets the cloud: the file-detail requests it has
// made, the cloud open and save dialog, made on first use and kept, saving
// and exporting the current label, and the uploads a shared folder asks for.
// The cloud files and cloud saves themselves run in their own steps.
class CloudEntries : public QObject
{
    Q_OBJECT

public:
    explicit CloudEntries(MainWidget *window);

    int getFileDetail(const QString &id, int fileType);
    QList<QPair<QString, int>> fileDetailRequests() const { return m_fileDetailRequests; }
    SaveOpenCloudDocumentDialog *saveOpenCloudDialog() const { return m_saveOpenDialog; }
    void showSaveOpenDialog(const QVariant &param);
    void checkAuthority();
    void tipOpen();
    void saveAsCloud(QObject *sender);
    void exportFile();
    void saveCloudFile(const QString &folderId, const QString &fileName);
    void sharedFolderUploadFile(const QVariant &n);

private:
    MainWidget *m_window;
    QList<QPair<QString, int>> m_fileDetailRequests;
    SaveOpenCloudDocumentDialog *m_saveOpenDialog = nullptr;
};
