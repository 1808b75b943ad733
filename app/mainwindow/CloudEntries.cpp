/*
 * Gathers the main window's cloud actions in one place. It records each file-detail request and
 * hands it on, and it warns on labels without permission. It also saves, saves as and exports the
 * current label, and opens the cloud open and save dialog. The dialog is made on first use, with
 * its signals wired to the main window, and is then reused, with fresh data set before each modal
 * run. Actions on the current label do nothing when there is none.
 */
#include "CloudEntries.h"

#include "CloudFileSteps.h"
#include "CloudSaveSteps.h"
#include "ExportFileDialog.h"
#include "GraphicsScene.h"
#include "IOManager.h"
#include "Log.h"
#include "MainWidget.h"
#include "MainWindowSupport.h"
#include "MySharedRequestProc.h"
#include "PaperItem.h"
#include "PaperText.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "WndManager.h"

#include <QCoreApplication>

using namespace mainwindow;

CloudEntries::CloudEntries(MainWidget *window) : QObject(window), m_window(window) {}

int CloudEntries::getFileDetail(const QString &id, int fileType)
{
    // An empty id is refused with -1 and is not recorded.
    if (id.isEmpty()) {
        LOG_ERROR("id.isEmpty()");
        return -1;
    }
    // The pair is recorded before the request goes out, so the list holds it whatever the
    // forwarded call returns.
    m_fileDetailRequests.append({id, fileType});
    return m_window->m_cloudFiles->getFileDetail(id, fileType);
}

void CloudEntries::checkAuthority()
{
    PaperItem *paper = m_window->currentPaper();
    // Only a project label (projectId 1 or more) with authority 1 gets the warning; the method
    // blocks nothing itself.
    if (paper && paper->property("projectId").toInt() >= 1 && paper->property("authority").toInt() == 1)
        showMessage(QCoreApplication::translate(
                        "MainWidget", "Cannot modify file temporarily without operation permission."),
                    kWarningConfirm);
}

void CloudEntries::tipOpen()
{
    showMessage(QCoreApplication::translate("MainWidget", "File already open!"), kWarningConfirm);
}

void CloudEntries::saveAsCloud(QObject *sender)
{
    // The label's cloudId and fatherId are passed along to the window's saveAsLocalFile with the
    // sender.
    PaperItem *paper = m_window->currentPaper();
    if (paper)
        m_window->saveAsLocalFile(sender, paperText(paper, "cloudId"), paperText(paper, "fatherId"));
}

void CloudEntries::exportFile()
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    PaperItem *paper = m_window->currentPaper();
    // Both are needed: the preview takes its data source key from the scene and its XML, dpi and
    // font dpi from the label.
    if (!scene || !paper)
        return;
    const QString text = IOManager::instance()->toXmlString(paper, paper->childItems());
    // A new dialog, parented to the window, is made on each export.
    auto *dialog = new ExportFileDialog(m_window);
    connect(dialog, &ExportFileDialog::loginSucceedSignal, m_window, &MainWidget::loginSucceedSignal);
    dialog->setModal(true);
    const QString name = m_window->currentTabTitle();
    dialog->setSaveFilePath(name, QCoreApplication::translate("MainWidget", "File Name:") + name);
    dialog->addPreviewItem(text, paper->property("dpi").toDouble(), paper->property("fontdpi").toDouble(),
                           scene->getDataFileKey());
    dialog->addTablePrintPage();
    WndManager::centerOnScreen(dialog);
    dialog->show();
}

void CloudEntries::saveCloudFile(const QString &folderId, const QString &fileName)
{
    PaperItem *paper = m_window->currentPaper();
    // The request is built by CloudSaveSteps::requestFor from the label's image, enciphered XML
    // and size, and is sent with mode 0.
    if (paper)
        m_window->saveFileToCloud(CloudSaveSteps::requestFor(paper, fileName, folderId), 0);
}

void CloudEntries::sharedFolderUploadFile(const QVariant &n)
{
    const int kind = n.toInt();
    SaveOpenParam param;
    // Documents and data files open the dialog in upload mode for their kind. Images and
    // backgrounds open it with a SaveOpenParam left as constructed. Any other kind opens nothing.
    if (kind == FileType::CloudDocument || kind == FileType::CloudDatabase) {
        param.openSaveType = 1;
        param.showFileType = kind;
        param.shareUploadType = 1;
    } else if (kind != FileType::CloudImageFile && kind != FileType::CloudBackground) {
        return;
    }
    showSaveOpenDialog(QVariant::fromValue(param));
}

void CloudEntries::showSaveOpenDialog(const QVariant &param)
{
    // Login state is checked only when the dialog is first made; later calls reuse the same
    // dialog.
    if (!m_saveOpenDialog) {
        auto *dialog = new SaveOpenCloudDocumentDialog(m_window);
        m_saveOpenDialog = dialog;
        connect(dialog, &SaveOpenCloudDocumentDialog::saveLocalFileSignal, m_window,
                &MainWidget::saveLocalFileSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::saveCloudFileSignal, m_window,
                &MainWidget::saveCloudFileSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::openLocalFileSignal, m_window,
                &MainWidget::openLocalFileSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::openCloudFileSignal, m_window,
                &MainWidget::openCloudFileSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::cloudImgeChangeLocal, m_window,
                &MainWidget::cloudImgeChangeLocalSlot);
        connect(dialog, &SaveOpenCloudDocumentDialog::loginClickedSignal, m_window,
                &MainWidget::loginClickedSignal);
        connect(dialog, &SaveOpenCloudDocumentDialog::otherDeviceLoginSignal, m_window,
                &MainWidget::otherDeviceLoginSignal);
        connect(dialog, &SaveOpenCloudDocumentDialog::uploadLocalFileToSharedSignal, m_window,
                &MainWidget::uploadLocalFileToSharedSignal);
        connect(dialog, &SaveOpenCloudDocumentDialog::multiOpenFileSignal,
                &MySharedRequestProc::getInstance(), &MySharedRequestProc::uploadFileFromMyCloudSlot);
        if (IOManager::instance()->getUserInfo().hasSession())
            dialog->loginSucceed();
    }
    // New parameters are set on every call, and exec blocks until the dialog closes.
    m_saveOpenDialog->setOpenSaveData(param);
    WndManager::centerOnScreen(m_saveOpenDialog);
    m_saveOpenDialog->exec();
}
