#include "LabelManager.h"

#include "IOManager.h"
#include "ImageTools.h"
#include "Log.h"
#include "PageRaster.h"
#include "PdfCropDialog.h"
#include "PdfCropImage.h"
#include "PdfPrinter.h"
#include "PrintFailureNotice.h"

#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Above this host height the page keeps its full height.
constexpr int tallHost = 865;
constexpr int fullPageHeight = 650;
constexpr int hostChrome = 221;
constexpr int shortHostMargin = 48;
// The page takes no picture text longer than this.
constexpr int maxPictureText = 5242880;

// The request's fields by their keys; a missing key reads as 0.
const std::pair<const char *, int PdfPrintParam::*> kPdfPrintKeys[] = {
    {"paperWidth", &PdfPrintParam::paperWidth}, {"paperHeight", &PdfPrintParam::paperHeight},
    {"colsNum", &PdfPrintParam::colsNum},       {"colsMargin", &PdfPrintParam::colsMargin},
    {"imageType", &PdfPrintParam::imageType},   {"minNum", &PdfPrintParam::minNum},
    {"maxNum", &PdfPrintParam::maxNum},         {"printNum", &PdfPrintParam::printNum},
};

// A PDF page as PNG Base64 text, halved until the page takes it.
QByteArray pageText(QImage picture)
{
    QByteArray text = imageToBase64Png(picture);
    while (text.size() > maxPictureText && picture.width() > 1 && picture.height() > 1) {
        picture = picture.scaled(picture.width() / 2, picture.height() / 2, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
        text = imageToBase64Png(picture);
    }
    return text;
}

} // namespace

LabelManager::LabelManager(QWidget *parent) : QWidget(parent)
{
    setObjectName("labelManagerWidget");
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_inner = new QWidget(this);
    m_inner->setObjectName("labelManagerPage");
    m_layout->addWidget(m_inner);
}

void LabelManager::hostResized(const QSize &hostSize)
{
    const bool tall = hostSize.height() > tallHost;
    m_inner->setMinimumSize(203, tall ? fullPageHeight : hostSize.height() - hostChrome);
    QMargins margins = m_layout->contentsMargins();
    margins.setBottom(tall ? 0 : shortHostMargin);
    m_layout->setContentsMargins(margins);
}

LabelManager::~LabelManager()
{
    delete m_pdfPrinter;
    if (m_cropImage) {
        m_cropImage->stopPdfCropImage();
        delete m_cropImage;
    }
    m_pageRaster.reset();
}

int LabelManager::bottomMargin() const
{
    return m_layout->contentsMargins().bottom();
}

void LabelManager::optionChangeSlot(const OptionConfig &, const OptionConfig &) {}

void LabelManager::sendToWeb(const QString &name, const QVariant &value)
{
    emit webEventSignal(name, value);
}

void LabelManager::selectPdfFileSlot()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("open file"), IOManager::instance()->defaultPdfPath(),
                                                      tr("pdf file (*.pdf)"));
    if (path.isEmpty() || !path.contains(".pdf")) {
        sendToWeb("cancelSelect");
        return;
    }
    IOManager::instance()->writeDefaultPdfPath(path);
    openPdfFile(path);
}

void LabelManager::openPdfFile(const QString &path)
{
    if (!m_pageRaster)
        m_pageRaster = std::make_unique<PageRaster>();
    if (!m_cropImage)
        m_cropImage = new PdfCropImage;
    sendToWeb("parsePdfing");
    const int result = m_pageRaster->setPdfFile(path);
    if (result != 0) {
        sendToWeb("setImageList", QVariantMap{{"error", result == PageRaster::Locked ? 3 : 1}});
        return;
    }
    m_pdfPageNo = 1;
    m_pdfPageSize = 5;
    m_pageRaster->setZoom(1);
    if (m_cropDialog) {
        m_cropDialog->resetCropPage();
        m_cropDialog->setPageImage(m_pageRaster->getImage(0));
    }
    m_cropImage->stopPdfCropImage();
    m_cropImage->setMode(PdfCropImage::NoJob);
    setPdfImgListToWeb(0);
}

void LabelManager::getImageListSlot(const QVariantMap &data)
{
    if (data.isEmpty())
        return;
    const int pageNo = data.value("pageNo").toInt();
    if (pageNo > 0)
        m_pdfPageNo = pageNo;
    m_pdfPageSize = data.value("pageSize").toInt();
    setPdfImgListToWeb(1);
}

void LabelManager::setPdfImgListToWeb(int isNew)
{
    if (!m_pageRaster)
        return;
    const int pageSize = qMax(0, m_pdfPageSize);
    const int start = pageSize * (m_pdfPageNo - 1);
    QVariantList texts;
    if (m_cropImage && m_cropImage->getMode() != PdfCropImage::NoJob) {
        const QStringList files = m_cropImage->getImageFiles();
        if (files.size() < start) {
            LOG_ERROR("startPage > pageCount. startPage = %d, pageCount = %d", start, int(files.size()));
            return;
        }
        const int end = qMin(start + pageSize, int(files.size()));
        for (int i = start; i < end; ++i) {
            QImage picture(files.at(i));
            QByteArray text = imageToBase64Png(picture);
            if (text.size() > maxPictureText) {
                const QImage shrunk = scaleImageToFit1000(picture);
                if (shrunk.isNull()) {
                    sendToWeb("setImageList", QVariantMap{{"error", 1}});
                    return;
                }
                text = imageToBase64Png(shrunk);
            }
            texts << QString::fromLatin1(text);
        }
        sendToWeb("setImageList", QVariantMap{{"total", int(files.size())}, {"list", texts}, {"isNew", isNew}});
        return;
    }
    m_pageRaster->setZoom(2);
    const int pageCount = m_pageRaster->getPageCount();
    if (pageCount < start) {
        LOG_ERROR("startPage > pageCount. startPage=%d, pageCount=%d", start, pageCount);
        m_pageRaster->setZoom(1);
        return;
    }
    const int end = qMin(start + pageSize, pageCount);
    for (int page = start; page < end; ++page)
        texts << QString::fromLatin1(pageText(m_pageRaster->getImage(page, 2)));
    sendToWeb("setImageList", QVariantMap{{"total", pageCount}, {"list", texts}, {"isNew", isNew}});
    m_pageRaster->setZoom(1);
}

void LabelManager::pdfEditSlot()
{
    QTimer::singleShot(10, this, &LabelManager::showPdfCropDialog);
}

void LabelManager::showPdfCropDialog()
{
    if (!m_pageRaster)
        return;
    if (!m_cropDialog) {
        m_cropDialog = new PdfCropDialog(this);
        m_cropDialog->setModal(true);
        connect(m_cropDialog, &PdfCropDialog::pdfCuttingSignal, this, &LabelManager::startPdfCrop);
        connect(m_cropDialog, &PdfCropDialog::pdfSplitSignal, this, &LabelManager::startPdfSplit);
        connect(m_cropImage, &PdfCropImage::cropImageOverSignal, m_cropDialog, &PdfCropDialog::cropImageOverSlot);
        connect(m_cropImage, &PdfCropImage::cropImageOverSignal, this, &LabelManager::pdfCropFinished);
        m_pageRaster->setZoom(1);
        m_cropDialog->resetCropPage();
        m_cropDialog->setPageImage(m_pageRaster->getImage(0));
    }
    m_cropDialog->switchPage(1);
    m_cropDialog->show();
}

void LabelManager::startPdfCrop(bool keepRatio, QRectF rect, float scale)
{
    if (!m_cropImage)
        return;
    sendToWeb("pdfCropStatus", QVariantMap{{"status", 1}});
    m_cropImage->setCutting(keepRatio);
    m_cropImage->setMode(PdfCropImage::Crop);
    m_cropImage->setCropRect(rect, scale);
    m_cropImage->startPdfCropImage(m_pageRaster.get());
}

void LabelManager::startPdfSplit(bool keepRatio, int rows, int columns, QRectF rect, float scale)
{
    if (!m_cropImage)
        return;
    sendToWeb("pdfCropStatus", QVariantMap{{"status", 1}});
    m_cropImage->setCutting(keepRatio);
    m_cropImage->setMode(PdfCropImage::Split);
    m_cropImage->setCropRect(rect, scale);
    m_cropImage->setSplitNumber(rows, columns);
    m_cropImage->startPdfCropImage(m_pageRaster.get());
}

void LabelManager::pdfCropFinished()
{
    m_pdfPageNo = 1;
    setPdfImgListToWeb(0);
    sendToWeb("pdfCropStatus", QVariantMap{{"status", 0}});
}

void LabelManager::startPrintPdfSlot(const QVariantMap &data)
{
    if (data.isEmpty())
        return;
    PdfPrintParam param;
    for (const auto &[key, field] : kPdfPrintKeys)
        param.*field = data.value(key).toInt();
    if (!m_pdfPrinter) {
        m_pdfPrinter = new PdfPrinter;
        connect(m_pdfPrinter, &PdfPrinter::pdfPrintOverSignal, this, [this] { sendToWeb("printStatus"); });
        PrintFailureNotice::instance()->watch(m_pdfPrinter, &PdfPrinter::pdfPrintFailedSignal);
    }
    m_pdfPrinter->startPrintPdf(param, m_pageRaster.get(), m_cropImage);
}
