/*
 * Handles local label documents for the main window: the new-label dialog, the open dialogs by
 * file kind, opening a document into a tab, the recent-files list, saving by tab kind, and picture
 * and PDF export. Paths, the recent list and paper defaults live in the IOManager singleton; tab
 * titles and paths live in the window's LabelTabs, whose path list must stay one entry per label
 * tab. Every local write ends in writeLocalFile. m_newFileBuild is made once and reused, and
 * m_saveGuard turns away a save started while another runs.
 */
#include "LocalDocumentFiles.h"

#include "CenterWidget.h"
#include "CloudSaveSteps.h"
#include "DataBaseManagement.h"
#include "DatabaseManager.h"
#include "FileChooser.h"
#include "FileMenuButton.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "ImageItem.h"
#include "LabelExport.h"
#include "LabelTabs.h"
#include "Log.h"
#include "MainWidget.h"
#include "MainWindowSupport.h"
#include "NetworkServer.h"
#include "NewFileBuild.h"
#include "PaperItem.h"
#include "PaperText.h"
#include "PathHelpers.h"
#include "PrinterManager.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "WndManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

using namespace mainwindow;

LocalDocumentFiles::LocalDocumentFiles(MainWidget *window) : QObject(window), m_window(window) {}

void LocalDocumentFiles::createNewFileBuild()
{
    // The dialog and its three connections are made only once; later calls reuse it.
    if (m_newFileBuild)
        return;
    m_newFileBuild = new NewFileBuild(m_window);
    connect(m_newFileBuild, &NewFileBuild::newLabelToolButtonClickedSignal, m_window,
            &MainWidget::newLabelToolButtonClickedSlot);
    connect(m_newFileBuild, &NewFileBuild::modifyLabelSignal, m_window,
            &MainWidget::modifyLabelToolButtonClickedSlot);
    connect(m_newFileBuild, &NewFileBuild::openBgImgChoose, m_window, &MainWidget::openBgImgSlot);
}

void LocalDocumentFiles::newLabel()
{
    createNewFileBuild();
    if (!m_newFileBuild)
        return;
    // The dialog starts from the stored paper with background colour, picture and background
    // cleared, so a new label does not inherit the last one's background, and with the current
    // printer's dpi.
    PaperProperty paper = IOManager::instance()->getPaperProperty();
    m_newFileBuild->setMode(NewFileBuild::NewLabel);
    paper.bgcolor.clear();
    paper.bgurl.clear();
    paper.background.clear();
    paper.printerdpi = PrinterManager::getInstance()->getCurrentPrinterDpi();
    m_newFileBuild->setPaperProperty(paper);
    WndManager::centerOnScreen(m_newFileBuild);
    m_newFileBuild->setModal(true);
    // open returns at once; the result comes back through the signals connected in
    // createNewFileBuild.
    m_newFileBuild->open();
}

void LocalDocumentFiles::createNewLabel(PaperProperty paper)
{
    // Stored as the current paper before the tab is made from it.
    IOManager::instance()->setPaperProperty(paper);
    MainWidget *window = mainWidgetInstance ? mainWidgetInstance : m_window;
    window->createLabelTab(false, paper, 0, QString(), QString(), QString());
    // An unsaved label keeps an empty path, so LabelTabs' path list stays one behind the tab
    // index.
    window->m_tabs->appendPath(QString());
    emit m_window->tabIndexChangedSignal(1);
}

void LocalDocumentFiles::openLocalFile(int nFileType)
{
    IOManager *io = IOManager::instance();
    // Kinds: 1 documents (several at once), 2 a database file, 3 a picture for the label, 4 a
    // background for the new-label dialog; other values do nothing.
    switch (nFileType) {
    case 1: {
        const QStringList paths =
            FileChooser::getOpenFileNames(m_window, QCoreApplication::translate("MainWidget", "Open"),
                                          io->openFilePath(), QLatin1String(kDocumentFilter));
        for (const QString &path : paths)
            openFile(path, QString(), false);
        break;
    }
    case 2:
        if (m_window->databaseDialog())
            m_window->databaseDialog()->chooseDatabaseFile();
        break;
    case 3: {
        // Without a current scene there is no label to take a picture, so no dialog opens.
        if (!GraphicsScene::currentScene())
            return;
        const QString path =
            FileChooser::getOpenFileName(m_window, QCoreApplication::translate("MainWidget", "Open"),
                                         io->defaultImagePath(), QLatin1String(kImageFilter));
        if (path.isEmpty())
            return;
        io->writeDefaultImagePath(path);
        // A picture that does not read would be an empty box on the label.
        const QString problem = ImageItem::unreadablePictureReason(path);
        if (!problem.isEmpty()) {
            showMessage(problem, kWarningConfirm);
            return;
        }
        // Only a readable picture reaches this call.
        m_window->armItemCreation(6, 3);
        break;
    }
    case 4: {
        const QString path =
            FileChooser::getOpenFileName(m_window, QCoreApplication::translate("MainWidget", "Open"),
                                         io->defaultImagePath(), QLatin1String(kBackgroundFilter));
        // Backgrounds are pictures: the next picture dialog starts beside this one.
        if (!path.isEmpty())
            io->writeDefaultImagePath(path);
        // The picture is loaded only while the new-label dialog is showing; otherwise only the
        // remembered folder changes.
        if (!path.isEmpty() && m_newFileBuild && m_newFileBuild->isVisible())
            m_newFileBuild->loadBackgroundImage(path, QString());
        break;
    }
    default:
        break;
    }
}

void LocalDocumentFiles::openFile(const QString &givenPath, const QString &fileName, bool printNow)
{
    LOG_TRACE("open %s", qUtf8Printable(givenPath));
    // A missing file gets a message; an empty path returns quietly just below.
    if (!givenPath.isEmpty() && !fileExists(givenPath)) {
        LOG_ERROR("No file. filePath = %s, fileName = %s", qUtf8Printable(givenPath),
                  qUtf8Printable(fileName));
        showMessage(QCoreApplication::translate("MainWidget", "File does not exist or path error!"),
                    kWarningConfirm);
        return;
    }
    if (givenPath.isEmpty())
        return;
    // The canonical form lets two spellings of one file match the open-path checks.
    const QString filePath = canonicalPath(givenPath);
    IOManager *io = IOManager::instance();
    if (printNow) {
        // Fast printing reads the file for the preview only; no tab, recent entry or open record
        // is made.
        m_window->showPrintPreview(kFastPrintAuthority, filePath, io->readXmlFile(filePath),
                                   QVariantMap{{QStringLiteral("fileName"), fileName}});
        return;
    }
    // An already open file is not read again; only openFileIndexSignal below is emitted for it.
    if (!m_window->isPathOpen(filePath) && !m_window->isDocumentOpen(filePath)) {
        // Set before reading, so the new tab can take the file's base name.
        m_window->m_tabs->setCurrentDocumentName(baseNameOfPath(filePath));
        io->writeOpenFilePath(dirOfPath(filePath));
        const bool ok = io->readXmlFile(filePath, fileName);
        const QString preview = io->readPreviewImage(filePath);
        // A file that fails to read is taken off the recent list rather than added.
        if (!ok) {
            showMessage(QCoreApplication::translate("MainWidget", "File does not exist or path error!"),
                        kWarningConfirm);
            updateRecentFiles(filePath, preview, true);
        } else {
            updateRecentFiles(filePath, preview, false);
            // The path is appended only after a successful read.
            m_window->m_tabs->appendPath(filePath);
            if (!m_window->isDocumentOpen(filePath))
                m_window->addOpenDocument(filePath,
                                          localDocumentRecord(filePath, m_window->currentDocumentName()));
            bool announce = true;
            GraphicsScene *scene = GraphicsScene::currentScene();
            if (PaperItem *paper = m_window->currentPaper()) {
                paper->setProperty("filename", filePath);
                const QString dataFile = paper->databaseFile();
                // A linked database file is loaded only when it exists; a nonzero return is a
                // failure, which shows an error and holds back the tab and label-manager signals.
                if (!dataFile.isEmpty() && fileExists(dataFile) &&
                    DatabaseManager::instance()->loadDbFileFromDdlSlot(scene->getDataFileKey(), dataFile, 0,
                                                                       1, QStringLiteral(",")) != 0) {
                    showMessage(QCoreApplication::translate("MainWidget", "Failed to load database."),
                                kErrorConfirm);
                    announce = false;
                }
            }
            if (announce) {
                emit m_window->tabIndexChangedSignal(1);
                emit m_window->refreshLabelManagerSignal();
            }
        }
    }
    LOG_TRACE("filePath = %s", qUtf8Printable(filePath));
    // Reached for already open files and failed reads too, always with the canonical path.
    emit m_window->openFileIndexSignal(filePath);
}

void LocalDocumentFiles::openRecentFile(QAction *action)
{
    if (!action)
        return;
    // The full path travels in the action's data; its base name serves as the file name.
    const QString path = action->data().toString();
    openFile(path, baseNameOfPath(path), false);
}

void LocalDocumentFiles::rebuildRecentMenu()
{
    IOManager *io = IOManager::instance();
    const QStringList paths = io->recentFilePaths(io->readRecentFiles());
    // Action 13 is enabled only while the list has entries, even when the file button is missing.
    m_window->setActionStateChanged({{13, !paths.isEmpty()}});
    FileMenuButton *file = m_window->fileMenuButton();
    if (!file)
        return;
    QList<QAction *> actions;
    // Entries are added in reverse of the stored order.
    for (int i = paths.size() - 1; i >= 0; --i) {
        auto *action = new QAction(fileNameOfPath(paths.at(i)), m_window);
        action->setData(paths.at(i));
        actions.append(action);
    }
    file->setRecentActions(actions);
    file->setRecentMenuWidth(kRecentMenuWidth);
}

void LocalDocumentFiles::updateRecentFiles(const QString &filePath, const QString &previewBase64, bool remove)
{
    IOManager *io = IOManager::instance();
    // Removing first keeps one entry per path; with remove false it is re-added at once with a
    // fresh timestamp.
    io->removeRecentFile(filePath);
    if (!remove) {
        RecentFileInfo entry;
        entry.add_time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        entry.file = filePath;
        entry.id = filePath;
        entry.image = QStringLiteral("data:image/png;base64,") + previewBase64;
        // The size is filled only when a label tab is current, index 0 being the start page, with
        // two decimals, e.g. width 50 and height 30 give "50.00*30.00".
        if (PaperItem *paper = m_window->currentTabIndex() > 0 ? m_window->currentPaper() : nullptr)
            entry.size = QString("%1*%2").arg(QString::number(paper->w(), 'f', 2),
                                              QString::number(paper->h(), 'f', 2));
        entry.title = baseNameOfPath(filePath);
        io->addRecentFile(entry);
    }
    rebuildRecentMenu();
}

QString LocalDocumentFiles::paperPreviewBase64() const
{
    PaperItem *paper = m_window->currentPaper();
    return paper ? paper->getPaperImageBase64() : QString();
}

bool LocalDocumentFiles::save(QObject *sender)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = scene ? scene->getPaperItem() : nullptr;
    // While a save runs the guard is false, so a nested call returns false at once and sets it
    // back to true; a current scene without paper also returns false.
    if (!m_saveGuard || !paper) {
        m_saveGuard = true;
        return false;
    }
    m_saveGuard = false;
    // The tab's icon type picks the route: 0 writes to the stored path or asks for one, a keyword
    // with a shared database calls copyShareExcel and returns false, a keyword or kind 1 or 3
    // always asks for a new path, kind 2 uploads, and any other kind saves nothing.
    const int kind = m_window->m_centerWidget->currentTabIconType();
    const QString path = m_window->m_tabs->currentPath();
    const QString title = m_window->currentTabTitle();
    const QString keyword = paperText(paper, "keyword");
    const QString shareDb = paperText(paper, "shareDb");
    const QString cloudId = paperText(paper, "cloudId");
    const QString fatherId = paperText(paper, "fatherId");
    bool result = false;
    if (kind == 0) {
        // Example: a kind 0 tab with path "" opens the save dialog; cancelling gives an empty path
        // and writeLocalFile returns false.
        result = path.isEmpty() ? writeLocalFile(sender, askSaveFilePath(), cloudId, fatherId)
                                : writeLocalFile(nullptr, path, cloudId, fatherId);
    } else if (!keyword.isEmpty() && !shareDb.isEmpty()) {
        m_window->copyShareExcel(keyword);
    } else if (!keyword.isEmpty() || kind == 1 || kind == 3) {
        result = writeLocalFile(sender, askSaveFilePath(), cloudId, fatherId);
    } else if (kind == 2) {
        result = saveCloudDocument(sender, paper, title, cloudId, fatherId);
    }
    // Re-armed after every route of the dispatch, so the next save can run.
    m_saveGuard = true;
    return result;
}

bool LocalDocumentFiles::saveCloudDocument(QObject *sender, PaperItem *paper, const QString &title,
                                           const QString &cloudId, const QString &fatherId)
{
    // Offline, the label is offered for saving as a local file instead.
    if (!NetworkServer::getInstance()->networkState())
        return saveAsLocalFile(sender, cloudId, fatherId);
    // Without a login token the save-or-open dialog opens for cloud documents and nothing is
    // saved.
    if (IOManager::instance()->getUserInfo().token.isEmpty()) {
        SaveOpenParam param;
        param.showFileType = FileType::CloudDocument;
        m_window->showSaveOpenDialog(QVariant::fromValue(param));
        return false;
    }
    if (title.isEmpty()) {
        showMessage(QCoreApplication::translate("MainWidget", "The filename cannot be empty."),
                    kErrorConfirm);
        return false;
    }
    // The upload answers later; a failure then offers to save this label
    // locally, even once its tab is closed.
    m_window->saveFileToCloud(CloudSaveSteps::requestFor(paper, title, fatherId), 1);
    // True means the request went out, not that the upload succeeded.
    return true;
}

QString LocalDocumentFiles::askSaveFilePath()
{
    return FileChooser::getSaveFileName(m_window, QCoreApplication::translate("MainWidget", "Save"),
                                        IOManager::instance()->saveFilePath() + m_window->currentTabTitle(),
                                        QLatin1String(kDocumentFilter));
}

bool LocalDocumentFiles::saveAsLocalFile(QObject *sender, const QString &cloudId, const QString &fatherId)
{
    MainWidget *window = mainWidgetInstance ? mainWidgetInstance : m_window;
    return window->writeLocalFile(sender, window->askSaveFilePath(), cloudId, fatherId);
}

void LocalDocumentFiles::reportWriteFailure(const QString &path, const QString &reason)
{
    LOG_ERROR("write failed: %s: %s", qUtf8Printable(path), qUtf8Printable(reason));
    showMessage(QCoreApplication::translate("MainWidget", "Cannot save \"%1\": %2")
                    .arg(QDir::toNativeSeparators(path), reason),
                kErrorConfirm);
}

bool LocalDocumentFiles::writeLocalFile(QObject *, const QString &givenPath, const QString &cloudId,
                                        const QString &)
{
    PaperItem *paper = m_window->currentPaper();
    if (givenPath.isEmpty() || !paper)
        return false;
    const QString filePath = canonicalPath(givenPath);
    IOManager *io = IOManager::instance();
    // The file is written first: a failed write leaves the tab, its ids and
    // the recent list as they were.
    QString reason;
    if (io->saveXmlFile(paper, filePath, &reason) < 0) {
        reportWriteFailure(filePath, reason);
        return false;
    }
    io->writeSaveFilePath(dirOfPath(filePath));
    // On success the label stops being a cloud document: its cloud record is dropped here and its
    // ids are cleared below.
    if (!cloudId.isEmpty())
        m_window->removeDocumentInfo(cloudId);
    const QString previous = paperText(paper, "filename");
    // Saving under a new name drops the old path's record; a label read from path A and saved as
    // path B keeps only B's record.
    if (!previous.isEmpty() && previous != filePath)
        m_window->removeDocumentInfo(previous);
    const QString baseName = baseNameOfPath(filePath);
    if (!m_window->isDocumentOpen(filePath))
        m_window->addOpenDocument(filePath, localDocumentRecord(filePath, baseName));
    paper->setProperty("filename", filePath);
    paper->setProperty("cloudId", QString());
    paper->setProperty("fatherId", QString());
    // The preview is taken after the write, so the recent entry shows the saved state.
    updateRecentFiles(filePath, paperPreviewBase64(), false);
    emit m_window->refreshLabelManagerSignal();
    // Tab title and path change last, after the records and the recent list.
    m_window->m_tabs->markCurrentSavedLocally(filePath, baseName);
    return true;
}

void LocalDocumentFiles::saveAs(QObject *sender)
{
    if (!GraphicsScene::currentScene())
        return;
    const QString path = FileChooser::getSaveFileName(
        m_window, QCoreApplication::translate("MainWidget", "Save Locally"),
        IOManager::instance()->saveFilePath() + m_window->currentTabTitle(), QLatin1String(kDocumentFilter));
    if (path.isEmpty())
        return;
    PaperItem *paper = m_window->currentPaper();
    // The label's cloud ids are passed on so writeLocalFile can drop its cloud record once the
    // local write works.
    writeLocalFile(sender, path, paperText(paper, "cloudId"), paperText(paper, "fatherId"));
}

void LocalDocumentFiles::exportPicture(const QString &caption, const QString &filter, bool pdf)
{
    PaperItem *paper = m_window->currentPaper();
    if (!paper)
        return;
    IOManager *io = IOManager::instance();
    const QString path = FileChooser::getSaveFileName(
        m_window, caption, io->saveFilePath() + m_window->currentTabTitle(), filter);
    if (path.isEmpty())
        return;
    // The folder is the part before the last '/', e.g. "C:/out/label.png" gives "C:/out"; it is
    // remembered even if the write below fails.
    io->writeSaveFilePath(path.section(QLatin1Char('/'), 0, -2));
    const QImage image = paper->getPaperImage();
    QString reason;
    // The same rendered paper image feeds both formats; on failure the reason goes into the
    // message.
    const bool written =
        pdf ? LabelExport::savePdf(image, path, &reason) : LabelExport::saveImage(image, path, &reason);
    if (!written)
        reportWriteFailure(path, reason);
}

void LocalDocumentFiles::exportJpg()
{
    exportPicture(QCoreApplication::translate("MainWidget", "Save Image"), QStringLiteral("jpgfile(*.jpg)"),
                  false);
}

void LocalDocumentFiles::exportPng()
{
    exportPicture(QCoreApplication::translate("MainWidget", "Save Image"), QStringLiteral("pngfile(*.png)"),
                  false);
}

void LocalDocumentFiles::exportPdf()
{
    // Only this export passes true, sending the image to savePdf.
    exportPicture(QCoreApplication::translate("MainWidget", "Save PDF"), QStringLiteral("pdffile(*.pdf)"),
                  true);
}
