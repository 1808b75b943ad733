#pragma once

#include "PaperProperty.h"

#include <QObject>
#include <QString>

class MainWidget;
class NewFileBuild;
class PaperItem;
class QAction;

// The labels kept as files on this computer: the new-label dialog, opening
// documents, pictures and backgrounds, the recent list, saving and saving
// under another name, and the picture and PDF exports.
class LocalDocumentFiles : public QObject
{
    Q_OBJECT

public:
    explicit LocalDocumentFiles(MainWidget *window);

    NewFileBuild *newFileBuild() const { return m_newFileBuild; }
    void createNewFileBuild();
    void newLabel();
    void createNewLabel(PaperProperty paper);
    void openLocalFile(int nFileType);
    void openFile(const QString &givenPath, const QString &fileName, bool printNow);
    void openRecentFile(QAction *action);
    void rebuildRecentMenu();
    void updateRecentFiles(const QString &filePath, const QString &previewBase64, bool remove);
    // sender is the object whose signal asked for the save.
    bool save(QObject *sender);
    QString askSaveFilePath();
    bool saveAsLocalFile(QObject *sender, const QString &cloudId, const QString &fatherId);
    // The failed save or export, with the file and the reason.
    void reportWriteFailure(const QString &path, const QString &reason);
    bool writeLocalFile(QObject *sender, const QString &givenPath, const QString &cloudId,
                        const QString &fatherId);
    void saveAs(QObject *sender);
    void exportJpg();
    void exportPng();
    void exportPdf();

private:
    QString paperPreviewBase64() const;
    // Save of a cloud tab: replaced in the cloud, or saved locally offline.
    bool saveCloudDocument(QObject *sender, PaperItem *paper, const QString &title, const QString &cloudId,
                           const QString &fatherId);
    void exportPicture(const QString &caption, const QString &filter, bool pdf);

    MainWidget *m_window;
    NewFileBuild *m_newFileBuild = nullptr;
    bool m_saveGuard = true;
};
