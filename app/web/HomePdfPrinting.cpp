/*
 * Runs the home page's PDF tab. A PageRaster holds the chosen PDF and renders its pages, a
 * PdfCropImage turns those pages into cropped or split pictures, a PdfCropDialog made on the first
 * edit collects the crop, and a PdfPrinter made on the first print does the printing.
 * selectPdfFile leads to openPdfFile, which resets paging and any crop job and then sends the
 * first page of the list. getImageList and pdfCropFinished send a page again through
 * setPdfImgListToWeb. That method serves the cut pictures while a crop mode is set, and rendered
 * pages otherwise. Every call to the view first checks that it is not null.
 */
#include "HomePdfPrinting.h"

#include "IOManager.h"
#include "LabelManagerView.h"
#include "Log.h"
#include "MessageWidget.h"
#include "PagePictures.h"
#include "PageRaster.h"
#include "PdfCropDialog.h"
#include "PdfCropImage.h"
#include "PdfPrinter.h"
#include "PrintFailureNotice.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

namespace {

// The PDF request's fields by their keys; a missing key reads as 0.
const std::pair<const char *, int PdfPrintParam::*> kPdfPrintKeys[] = {
    {"paperWidth", &PdfPrintParam::paperWidth}, {"paperHeight", &PdfPrintParam::paperHeight},
    {"colsNum", &PdfPrintParam::colsNum},       {"colsMargin", &PdfPrintParam::colsMargin},
    {"imageType", &PdfPrintParam::imageType},   {"minNum", &PdfPrintParam::minNum},
    {"maxNum", &PdfPrintParam::maxNum},         {"printNum", &PdfPrintParam::printNum},
};

} // namespace

// The raster exists from the start; the crop worker is only made once a PDF is opened.
HomePdfPrinting::HomePdfPrinting(QWidget *host, const QPointer<LabelManagerView> &view)
    : m_host(host), m_view(view), m_pageRaster(std::make_unique<PageRaster>())
{
}

HomePdfPrinting::~HomePdfPrinting()
{
    releasePrinter();
    // The crop job is stopped before its worker is deleted, so nothing is still running on it.
    if (m_cropImage) {
        m_cropImage->stopPdfCropImage();
        delete m_cropImage;
    }
    // The raster goes last, after the printer and the crop worker that were handed its raw
    // pointer.
    m_pageRaster.reset();
}

void HomePdfPrinting::releasePrinter()
{
    delete m_pdfPrinter;
    m_pdfPrinter = nullptr;
}

void HomePdfPrinting::selectPdfFile()
{
    // The texts keep the home page's translation context.
    const QString path = QFileDialog::getOpenFileName(m_host, QCoreApplication::translate("LabelManager", "open file"),
                                                      IOManager::instance()->defaultPdfPath(),
                                                      QCoreApplication::translate("LabelManager", "pdf file (*.pdf)"));
    // A cancelled dialog returns an empty path; the page is told through cancelSelect so it can
    // leave its selecting state.
    if (path.isEmpty() || !path.contains(".pdf")) {
        if (m_view)
            m_view->cancelSelect();
        return;
    }
    // The path is stored before the open is tried, so it is kept even if the PDF then fails to
    // load.
    IOManager::instance()->writeDefaultPdfPath(path);
    openPdfFile(path);
}

void HomePdfPrinting::openPdfFile(const QString &path)
{
    // Both workers are made on demand, so this also works after the raster has been reset.
    if (!m_pageRaster)
        m_pageRaster = std::make_unique<PageRaster>();
    if (!m_cropImage)
        m_cropImage = new PdfCropImage;
    // The page is told parsing has started before the possibly slow setPdfFile call.
    if (m_view)
        m_view->parsePdfing();
    const int result = m_pageRaster->setPdfFile(path);
    // Any nonzero result is a failure: the page gets error 3 for a locked file and 1 for anything
    // else, and the paging state is left as it was.
    if (result != 0) {
        if (m_view)
            m_view->setImageList(QJsonObject{{"error", result == PageRaster::Locked ? 3 : 1}});
        return;
    }
    // A new file always starts at page 1 with five entries per page.
    m_pdfPageNo = 1;
    m_pdfPageSize = 5;
    // Zoom 1 is the preview scale; the list renders at zoom 2 for a moment and then sets 1 back.
    m_pageRaster->setZoom(1);
    // A dialog left over from the previous file is moved to the new file's first page.
    if (m_cropDialog) {
        m_cropDialog->resetCropPage();
        m_cropDialog->setPageImage(m_pageRaster->getImage(0));
    }
    // The old file's crop job is ended and its mode cleared, so the list shows plain pages again.
    m_cropImage->stopPdfCropImage();
    m_cropImage->setMode(PdfCropImage::NoJob);
    setPdfImgListToWeb(0);
}

void HomePdfPrinting::getImageList(const QVariant &data)
{
    const QVariantMap map = data.toMap();
    // An empty request is ignored outright.
    if (map.isEmpty())
        return;
    const int pageNo = map.value("pageNo").toInt();
    // A missing or non-positive pageNo keeps the current page, but pageSize is always taken, so a
    // missing one reads as 0.
    if (pageNo > 0)
        m_pdfPageNo = pageNo;
    m_pdfPageSize = map.value("pageSize").toInt();
    setPdfImgListToWeb(1);
}

void HomePdfPrinting::setPdfImgListToWeb(int isNew)
{
    if (!m_pageRaster)
        return;
    // Negative sizes clamp to 0. Example: pageNo 3 with pageSize 5 gives start 10, so entries 10
    // to 14 are sent.
    const int pageSize = qMax(0, m_pdfPageSize);
    const int start = pageSize * (m_pdfPageNo - 1);
    // While a crop mode is set, the entries are the cut picture files rather than rendered pages.
    if (m_cropImage && m_cropImage->getMode() != PdfCropImage::NoJob) {
        const QStringList files = m_cropImage->getImageFiles();
        // A start equal to the count is allowed and yields an empty page.
        if (files.size() < start) {
            LOG_ERROR("startPage > pageCount. startPage = %d, pageCount = %d", start, int(files.size()));
            return;
        }
        const QJsonObject list = picturePage(files, start, pageSize, isNew);
        if (m_view)
            m_view->setImageList(list);
        return;
    }
    // On every return after this line the zoom is set back to 1.
    m_pageRaster->setZoom(2);
    const int pageCount = m_pageRaster->getPageCount();
    if (pageCount < start) {
        LOG_ERROR("startPage > pageCount. startPage=%d, pageCount=%d", start, pageCount);
        m_pageRaster->setZoom(1);
        return;
    }
    QJsonArray texts;
    // The end is capped at the page count. Example: 12 pages, start 10 and size 5 render pages 10
    // and 11 only.
    for (int page = start; page < qMin(start + pageSize, pageCount); ++page)
        texts.append(QString::fromLatin1(pageText(m_pageRaster->getImage(page, 2))));
    if (m_view)
        m_view->setImageList(QJsonObject{{"total", pageCount}, {"list", texts}, {"isNew", isNew}});
    m_pageRaster->setZoom(1);
}

void HomePdfPrinting::pdfEdit()
{
    // The dialog opens 10 ms later from the event loop; the timer is tied to this object, so it is
    // dropped if this object is destroyed first.
    QTimer::singleShot(10, this, &HomePdfPrinting::showPdfCropDialog);
}

void HomePdfPrinting::showPdfCropDialog()
{
    // Nothing to edit until a PDF's pages are in.
    if (!m_pageRaster || !m_cropImage || m_pageRaster->getPageCount() <= 0) {
        MessageWidget::instance()->showMessage(
            QCoreApplication::translate("LabelManager", "Please choose a PDF file first."), 0);
        return;
    }
    // The dialog and its connections are made once, so signals are never connected twice.
    if (!m_cropDialog) {
        m_cropDialog = new PdfCropDialog(m_host);
        m_cropDialog->setModal(true);
        connect(m_cropDialog, &PdfCropDialog::pdfCuttingSignal, this, &HomePdfPrinting::startPdfCrop);
        connect(m_cropDialog, &PdfCropDialog::pdfSplitSignal, this, &HomePdfPrinting::startPdfSplit);
        // Both the dialog and this object hear that the crop has finished, with the dialog
        // connected first.
        connect(m_cropImage, &PdfCropImage::cropImageOverSignal, m_cropDialog, &PdfCropDialog::cropImageOverSlot);
        connect(m_cropImage, &PdfCropImage::cropImageOverSignal, this, &HomePdfPrinting::pdfCropFinished);
        m_pageRaster->setZoom(1);
        m_cropDialog->resetCropPage();
        m_cropDialog->setPageImage(m_pageRaster->getImage(0));
    }
    // The dialog is shown without blocking, always on page 1.
    m_cropDialog->switchPage(1);
    m_cropDialog->show();
}

bool HomePdfPrinting::prepareCropJob(int mode, bool keepRatio, QRectF rect, float scale)
{
    if (!m_cropImage)
        return false;
    // Status 1 marks the page busy; pdfCropFinished sends 0 when the job ends.
    if (m_view)
        m_view->pdfCropStatus(1);
    // Cutting, mode and rectangle are all set before the caller starts the job.
    m_cropImage->setCutting(keepRatio);
    m_cropImage->setMode(mode);
    m_cropImage->setCropRect(rect, scale);
    return true;
}

void HomePdfPrinting::startPdfCrop(bool keepRatio, QRectF rect, float scale)
{
    if (prepareCropJob(PdfCropImage::Crop, keepRatio, rect, scale))
        m_cropImage->startPdfCropImage(m_pageRaster.get());
}

void HomePdfPrinting::startPdfSplit(bool keepRatio, int rows, int columns, QRectF rect, float scale)
{
    if (!prepareCropJob(PdfCropImage::Split, keepRatio, rect, scale))
        return;
    // The grid size must be set before the split job starts.
    m_cropImage->setSplitNumber(rows, columns);
    m_cropImage->startPdfCropImage(m_pageRaster.get());
}

void HomePdfPrinting::pdfCropFinished()
{
    // The finished list starts again from page 1.
    m_pdfPageNo = 1;
    setPdfImgListToWeb(0);
    if (m_view)
        m_view->pdfCropStatus(0);
}

void HomePdfPrinting::startPrintPdf(const QVariant &data)
{
    const QVariantMap map = data.toMap();
    // An empty request does not even create the printer.
    if (map.isEmpty())
        return;
    PdfPrintParam param;
    // Each PdfPrintParam field is filled from its key in kPdfPrintKeys.
    for (const auto &[key, field] : kPdfPrintKeys)
        param.*field = map.value(key).toInt();
    // The printer and its connections are made once. Its finish updates the page status, and its
    // failures go to the shared failure notice.
    if (!m_pdfPrinter) {
        m_pdfPrinter = new PdfPrinter;
        connect(m_pdfPrinter, &PdfPrinter::pdfPrintOverSignal, this, [this] {
            if (m_view)
                m_view->printStatus();
        });
        PrintFailureNotice::instance()->watch(m_pdfPrinter, &PdfPrinter::pdfPrintFailedSignal);
    }
    // The crop worker may still be null if no PDF has been opened.
    m_pdfPrinter->startPrintPdf(param, m_pageRaster.get(), m_cropImage);
}
