/*
 * Turns cloud replies into actions on the home page. Every page update goes through m_view, a
 * reference to the owner's QPointer, and is skipped while it is null; messages and file dialogs do
 * not need the view. Failure codes are looked up in kCloudErrors. Uploads into a shared project
 * pick files with a filter built from two tables indexed by file type, and MySharedRequestProc
 * then starts them.
 */
#include "HomeCloudReplies.h"

#include "FastPrintRequestProc.h"
#include "IOManager.h"
#include "LabelManagerView.h"
#include "Log.h"
#include "MessageWidget.h"
#include "MySharedRequestProc.h"

#include <QCoreApplication>
#include <QFileDialog>

// The texts keep the home page's translation context.
namespace {

// The cloud's failure codes with a message of their own; 0 for none at all.
const std::pair<int, const char *> kCloudErrors[] = {
    {1061, nullptr},
    {1098, nullptr},
    {5002, nullptr},
    {1063, QT_TRANSLATE_NOOP("LabelManager", "The folder name already exists.")},
    {1064, QT_TRANSLATE_NOOP("LabelManager", "The file name already exists")},
    {1065, QT_TRANSLATE_NOOP("LabelManager", "The target folder is a subfolder of the source folder.")},
    {1071, QT_TRANSLATE_NOOP("LabelManager", "The file directory cannot be empty.")},
    {1074, QT_TRANSLATE_NOOP("LabelManager", "The Shared project does not exist.")},
    {1075, QT_TRANSLATE_NOOP("LabelManager", "The Shared project does not exist.")},
    {1076, QT_TRANSLATE_NOOP("LabelManager", "The Shared project already exists.")},
    {1078, QT_TRANSLATE_NOOP("LabelManager", "A sharer cannot exit a share.")},
    {1079, QT_TRANSLATE_NOOP("LabelManager", "A member cannot cancel a share.")},
    {1080, QT_TRANSLATE_NOOP("LabelManager", "Invite members over the limit.")},
    {1081, QT_TRANSLATE_NOOP("LabelManager", "The number of Shared items exceeds the limit.")},
    {1082, QT_TRANSLATE_NOOP("LabelManager", "Not the Shared project owner.")},
    {1084, QT_TRANSLATE_NOOP("LabelManager", "No operation permission.")},
    {1089, QT_TRANSLATE_NOOP("LabelManager", "The number of Shared cloud documents exceeds the storage limit.")},
    {1099, QT_TRANSLATE_NOOP("LabelManager", "Pasting is only allowed in the same project.")},
};

// The file dialog's filter of a shared upload's file type.
const std::pair<int, const char *> kUploadFilters[] = {
    {1, QT_TRANSLATE_NOOP("LabelManager", "TSR file")},
    {2, QT_TRANSLATE_NOOP("LabelManager", "Excel file")},
    {3, QT_TRANSLATE_NOOP("LabelManager", "Images file")},
    {4, QT_TRANSLATE_NOOP("LabelManager", "Images file")},
};
// Parallel to kUploadFilters row for row: both are indexed by file type minus one.
const char *const kUploadPatterns[] = {"(*.tsr)", "(*.xlsx *.xls)", "(*.jpg *.png)", "(*.jpg *.png)"};

QString homeText(const char *text)
{
    // The "LabelManager" context matches the QT_TRANSLATE_NOOP entries of the tables above.
    return QCoreApplication::translate("LabelManager", text);
}

} // namespace

HomeCloudReplies::HomeCloudReplies(QWidget *host, const QPointer<LabelManagerView> &view)
    : m_host(host), m_view(view)
{
}

void HomeCloudReplies::myCloudErrCode(int code)
{
    // Every code is logged, including codes that are shown to no one.
    LOG_ERROR("Create folder fail. code = %d", code);
    for (const auto &[known, message] : kCloudErrors)
        if (known == code) {
            // A listed code with a null message, such as 1061, shows nothing; only an unlisted
            // code falls through to the generic text.
            if (message)
                MessageWidget::instance()->showMessage(homeText(message), 0);
            return;
        }
    // An unlisted code such as 4000 shows "request fail, errorCode:4000".
    MessageWidget::instance()->showMessage(
        QCoreApplication::translate("LabelManager", "request fail, errorCode:") + QString::number(code), 0);
}

void HomeCloudReplies::myCloudResponseData(int kind, const QVariant &data)
{
    // With no view even kind 9 is dropped, because this check comes first.
    if (!m_view)
        return;
    // Kinds 1 to 4 are my-cloud replies passed to the view, and all but kind 1 also refresh the
    // fast-print view. Kind 9 asks to open an entry; any other kind is dropped.
    if (kind >= 1 && kind <= 4) {
        m_view->myCloudResponseData(kind, data);
        if (kind != 1)
            updateFastPrintView();
    } else if (kind == 9) {
        emit openEntrySignal(data);
    }
}

void HomeCloudReplies::updateMyCloudData()
{
    // The fast-print refresh below is called even without a view, but in that case it returns at
    // once.
    if (m_view) {
        m_view->setMyCloudDataUpdate();
        m_view->reload();
    }
    updateFastPrintView();
}

void HomeCloudReplies::updateFastPrintView()
{
    if (!m_view)
        return;
    // Two requests: the folder tree, then the file list of the current folder.
    FastPrintRequestProc::getInstance().cloudFolderTree();
    FastPrintRequestProc::getInstance().refreshCurrentFileList();
}

void HomeCloudReplies::fastPrintFolderTree(const QVariant &reply)
{
    if (m_view)
        m_view->setCloudFolderTreeData(reply.toString());
}

void HomeCloudReplies::fastPrintFileList(const QVariant &reply)
{
    if (m_view)
        m_view->setCloudFileListData(reply.toString());
}

void HomeCloudReplies::openSharedFolderList(const QVariant &reply)
{
    if (m_view)
        m_view->setMySharedList(reply.toString());
}

void HomeCloudReplies::createNewFolder(const QVariant &reply)
{
    if (m_view)
        m_view->setMyshareCreateFolderData(reply.toString());
}

void HomeCloudReplies::changedSharedRootFolder()
{
    if (m_view)
        m_view->changedSharedRootFolder(QString());
}

void HomeCloudReplies::reloadMyShared()
{
    if (m_view)
        m_view->reload();
}

void HomeCloudReplies::updateFileStatus()
{
    if (m_view)
        m_view->updateFileStatus();
}

void HomeCloudReplies::nonExistSharedFile()
{
    MessageWidget::instance()->showMessage(QCoreApplication::translate("LabelManager", "File does not exists."), 0);
}

QStringList HomeCloudReplies::getLocalFiles(const QString &title, const QString &filter)
{
    // Starts in the program's open-file path; a cancelled dialog returns an empty list.
    return QFileDialog::getOpenFileNames(m_host, title, IOManager::instance()->openFilePath(), filter);
}

QString HomeCloudReplies::getExistingDirectory()
{
    // Returns an empty string when the dialog is cancelled.
    return QFileDialog::getExistingDirectory(m_host, QCoreApplication::translate("LabelManager", "Select save path"),
                                             IOManager::instance()->saveFilePath(), QFileDialog::ShowDirsOnly);
}

void HomeCloudReplies::uploadLocalFileToShared(int fileType)
{
    // File types outside 1 to 4 are logged and refused before either table is indexed.
    if (fileType < 1 || fileType > int(std::size(kUploadFilters))) {
        LOG_ERROR("Upload file error. fileType = %d", fileType);
        return;
    }
    // Type 2 gives the translated "Excel file" followed by "(*.xlsx *.xls)"; types 3 and 4 share
    // the image filter.
    const QString filter = homeText(kUploadFilters[fileType - 1].second) + kUploadPatterns[fileType - 1];
    const QStringList files = getLocalFiles(QCoreApplication::translate("LabelManager", "Open files"), filter);
    // A cancelled dialog starts no upload.
    if (files.isEmpty())
        return;
    const int result = MySharedRequestProc::getInstance().uploadLocalFileToSharedSlot(files, fileType);
    // Results 1 and 2 each have a message; any other result shows nothing here.
    if (result == 1)
        MessageWidget::instance()->showMessage(QCoreApplication::translate("LabelManager", "Cannot upload empty file."), 0);
    else if (result == 2)
        MessageWidget::instance()->showMessage(QCoreApplication::translate("LabelManager", "The file is too large."), 0);
}
