/*
 * Runs the home page's picture printing: choosing pictures, paging their list back to the page,
 * and starting the print. A single PrintImageService holds the picture list; it is created on the
 * first selection and owned here. Appending, paging and printing all need that service, so
 * selectImageFile must come first. Chosen files are checked in order, and the first refused one
 * ends the step with a message or an error event. A print start reads its settings from the page's
 * map and, when refused, shows why and ends the page's wait.
 */
#include "HomeImagePrinting.h"

#include "AppContextLoader.h"
#include "IOManager.h"
#include "LabelManagerView.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "MessageWidget.h"
#include "PagePictures.h"
#include "PathHelpers.h"
#include "PrintFailureNotice.h"
#include "PrintImageService.h"
#include "PrinterManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>

// The texts keep the home page's translation context.
namespace {

// Each page key is read as an int into the field its member pointer names; a key the page leaves
// out becomes 0.
const std::pair<const char *, int PrintImageParam::*> kImagePrintKeys[] = {
    {"paperWidth", &PrintImageParam::paperWidth}, {"paperHeight", &PrintImageParam::paperHeight},
    {"colsNum", &PrintImageParam::colsNum},       {"colsMargin", &PrintImageParam::colsMargin},
    {"rotate", &PrintImageParam::rotate},         {"imageType", &PrintImageParam::imageType},
    {"minNum", &PrintImageParam::minNum},         {"maxNum", &PrintImageParam::maxNum},
    {"printNum", &PrintImageParam::printNum},
};

// Why a picture print did not start, by the field the worker refused.
const std::pair<const char *, const char *> kImageRefusals[] = {
    {"printer", QT_TRANSLATE_NOOP("LabelManager", "No printer is chosen.")},
    {"printMethod", QT_TRANSLATE_NOOP("LabelManager", "The printer's connection is not known.")},
    {"paperWidth", QT_TRANSLATE_NOOP("LabelManager", "The label width must be above zero.")},
    {"paperHeight", QT_TRANSLATE_NOOP("LabelManager", "The label height must be above zero.")},
    {"colsNum", QT_TRANSLATE_NOOP("LabelManager", "The number of columns must be above zero.")},
    {"minNum", QT_TRANSLATE_NOOP("LabelManager", "The first picture to print must be above zero.")},
    {"maxNum", QT_TRANSLATE_NOOP("LabelManager", "The last picture to print comes before the first.")},
    {"printNum", QT_TRANSLATE_NOOP("LabelManager", "The number of copies must be above zero.")},
};

} // namespace

HomeImagePrinting::HomeImagePrinting(QWidget *host, const QPointer<LabelManagerView> &view)
    : m_host(host), m_view(view)
{
}

HomeImagePrinting::~HomeImagePrinting()
{
    // Deleting null does nothing, so a view that never printed pictures needs no check.
    delete m_imageService;
}

PrintImageService *HomeImagePrinting::ensureImageService()
{
    // The service is created once, so the connections below are made once and a print end is not
    // reported twice.
    if (!m_imageService) {
        m_imageService = new PrintImageService;
        // The end of a print reaches the page through printStatus.
        connect(m_imageService, &PrintImageService::pdfPrintOverSignal, this, [this] {
            if (m_view)
                m_view->printStatus();
        });
        PrintFailureNotice::instance()->watch(m_imageService, &PrintImageService::printImageFailedSignal);
    }
    return m_imageService;
}

QStringList HomeImagePrinting::chooseImageFiles()
{
    // Before any picture was chosen there is no picture folder: the dialog
    // then starts where every other file dialog does.
    const QStringList files = QFileDialog::getOpenFileNames(
        m_host, QCoreApplication::translate("LabelManager", "Open"),
        dialogStartPath(IOManager::instance()->defaultImagePath()),
        QCoreApplication::translate("LabelManager", "Images File") + "(*.jpg *.png)");
    if (files.isEmpty()) {
        LOG_TRACE("no picture chosen");
        if (m_view)
            m_view->cancelSelect();
        return files;
    }
    // The first file's path is written as the default picture path used to start the next dialog.
    IOManager::instance()->writeDefaultImagePath(files.first());
    return files;
}

// Checks the files in order into *good; the check of the first bad one, or 0.
int HomeImagePrinting::firstBadImage(const QStringList &files, QStringList *good)
{
    // Needs m_imageService to exist. For files a, b and c where b is too large, good ends as a
    // alone, FileTooLarge is returned and c is never checked.
    for (const QString &file : files) {
        const int check = m_imageService->isImages(file);
        if (check != PrintImageService::FileAccepted) {
            reportBadImage(file, check);
            return check;
        }
        good->append(file);
    }
    return PrintImageService::FileAccepted;
}

void HomeImagePrinting::reportBadImage(const QString &path, int check)
{
    LOG_TRACE("Error. rt = %d", check);
    const char *reason = check == PrintImageService::FileTooLarge
                             ? QT_TRANSLATE_NOOP("LabelManager", "The file is too large.")
                         : check == PrintImageService::FileNotImage
                             ? QT_TRANSLATE_NOOP("LabelManager", "Non-image files.")
                             : nullptr;
    // A check other than too large or not an image gets no message: the page receives {"error": 1}
    // instead, and there is no cancelSelect.
    if (!reason) {
        if (m_view)
            m_view->setImagePrintImages(QJsonObject{{"error", 1}});
        return;
    }
    // The message gives the file name on its own line, then the reason.
    MessageWidget::instance()->showMessage(
        QStringLiteral("%1\n").arg(QFileInfo(path).fileName()) + QCoreApplication::translate("LabelManager", reason), 1);
    if (m_view)
        m_view->cancelSelect();
}

void HomeImagePrinting::selectImageFile(const QVariant &data)
{
    // Paging falls back to page 1 of size 5 on every selection. pageNo is preferred over
    // startPage, and a value not above zero keeps the default.
    m_imagePageNo = 1;
    m_imagePageSize = 5;
    const QVariantMap map = data.toMap();
    if (!map.isEmpty()) {
        const int page = map.contains("pageNo")      ? map.value("pageNo").toInt()
                         : map.contains("startPage") ? map.value("startPage").toInt()
                                                     : 5;
        const int size = map.value("pageSize").toInt();
        if (page > 0)
            m_imagePageNo = page;
        if (size > 0)
            m_imagePageSize = size;
    }
    const QStringList files = chooseImageFiles();
    if (files.isEmpty())
        return;
    ensureImageService();
    QStringList good;
    // Any refused file drops the whole selection, and the service's list stays as it was.
    if (firstBadImage(files, &good) != PrintImageService::FileAccepted)
        return;
    // Reaching this line means every file passed, so files and good hold the same names.
    m_imageService->setImageList(files);
    setPrintImageListToWeb(0, m_imagePageNo, m_imagePageSize);
}

void HomeImagePrinting::appendImageFile()
{
    // Appending needs an earlier selection; without the service nothing happens.
    if (!m_imageService)
        return;
    const QStringList files = chooseImageFiles();
    if (files.isEmpty())
        return;
    QStringList good;
    const int check = firstBadImage(files, &good);
    // Files before a refused one are still appended, but the page only gets its refreshed list
    // (isNew 2) when every file passed.
    m_imageService->appendImages(good);
    if (check == PrintImageService::FileAccepted)
        setPrintImageListToWeb(2, m_imagePageNo, m_imagePageSize);
}

void HomeImagePrinting::clearImageFile()
{
    if (m_imageService)
        m_imageService->clearImageList();
}

void HomeImagePrinting::getPreviewImageList(const QVariant &data)
{
    const QVariantMap map = data.toMap();
    const int pageNo = map.value("pageNo").toInt();
    const int pageSize = map.value("pageSize").toInt();
    // A missing or non-positive page number or size sends nothing.
    if (pageNo > 0 && pageSize > 0)
        setPrintImageListToWeb(1, pageNo, pageSize);
}

void HomeImagePrinting::setPrintImageListToWeb(int isNew, int pageNo, int pageSize)
{
    if (!m_imageService) {
        LOG_ERROR("%s", "NULL == m_imageService");
        if (m_view)
            m_view->cancelSelect();
        return;
    }
    const QStringList files = m_imageService->getImageList();
    // Page 3 of size 5 starts at index 10. A list of 8 files returns here, while a list of exactly
    // 10 passes on to picturePage with start 10.
    const int start = (pageNo - 1) * pageSize;
    if (files.size() < start)
        return;
    const QJsonObject list = picturePage(files, start, pageSize, isNew);
    if (m_view)
        m_view->setImagePrintImages(list);
}

void HomeImagePrinting::startPrintImage(const QVariant &data)
{
    if (!m_imageService) {
        LOG_ERROR("%s", "nullptr == pPrintImageService");
        return;
    }
    const QVariantMap map = data.toMap();
    if (map.isEmpty())
        return;
    PrinterManager *printers = PrinterManager::getInstance();
    PrintImageParam param;
    param.printMethod = printers->getPrintMethod();
    param.printer = printers->getCurrentPrinterName();
    // For a command-method printer the name is replaced by its USB device path.
    if (param.printMethod == PrinterManager::CommandMethod)
        param.printer = LoadUsbDevice::getInstance()->getDevicePath(param.printer);
    for (const auto &[key, field] : kImagePrintKeys)
        param.*field = map.value(key).toInt();
    if (!AppContextLoader::instance()->context()) {
        LOG_ERROR("%s", "NULL == pContext");
        if (m_view)
            m_view->cancelSelect();
        return;
    }
    // The task id is the current time in milliseconds, kept on the host widget as the dynamic
    // property "printImageTaskId".
    const QString taskId = QString::number(QDateTime::currentMSecsSinceEpoch());
    m_host->setProperty("printImageTaskId", taskId);
    // A result of 0 means the print started, and nothing more is done here.
    if (m_imageService->startPrint(param, taskId) == 0)
        return;
    // A refused start would leave the page waiting for ever: say why, and end it.
    QString reason = QCoreApplication::translate("LabelManager", "Another print job is running.");
    // refusalOf names the refused field; a name that is not in kImageRefusals keeps the "another
    // print job" text.
    const QString field = PrintImageService::refusalOf(param);
    for (const auto &[name, text] : kImageRefusals)
        if (field == QLatin1String(name))
            reason = QCoreApplication::translate("LabelManager", text);
    MessageWidget::instance()->showMessage(reason, 1);
    if (m_view)
        m_view->printStatus();
}
