/*
 * Runs PDF label print jobs on a worker thread. startPrintPdf, on the caller's thread, refuses a
 * job when the engine is busy, the parameters fail refusalOf or the last job's thread has not
 * stopped. Otherwise it takes the engine's job guard, moves this object to its own thread on first
 * use and emits startPdfSignal, which runs startPdfSlot there. The slot picks the crop worker's
 * files or the rendered pages and prints through the driver or the USB command path, each walking
 * the labels with a PdfCellCursor through nextCellImage. finish then releases the guard, stops the
 * thread's loop and emits pdfPrintOverSignal.
 */
#include "PdfPrinter.h"

#include "DotConversion.h"
#include "DriverPageMetrics.h"
#include "ImageItem.h"
#include "ImageItemProperty.h"
#include "InstructionProperty.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "PageRaster.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PdfCropImage.h"
#include "PrintFailureNotice.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "PrinterManager.h"
#include "PrinterPropertyInfo.h"
#include "UnitConversion.h"
#include "UserLoginDataProc.h"
#include "SceneLifetime.h"

#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QThread>

#include <cmath>

namespace {

// Pages render at three times 72 dpi for printing.
constexpr float kPrintZoom = 3.0f;

// The member pointer lets refusalOf check every bound in one loop.
struct ParamBound
{
    const char *name;
    int PdfPrintParam::*field;
    int minimum;
};

// Fewer columns divide by zero, a first page below 1 renders page -1.
const ParamBound kParamBounds[] = {
    {"colsNum", &PdfPrintParam::colsNum, 1},
    {"minNum", &PdfPrintParam::minNum, 1},
};

qint64 totalLabels(const PdfPrintParam &param)
{
    // Example: printNum 2 over pages 3 to 5 gives 2 * 3 = 6 labels; maxNum below minNum gives 0 or
    // less, and nothing prints. The 64-bit product cannot overflow.
    return qint64(param.printNum) * (qint64(param.maxNum) - param.minNum + 1);
}

} // namespace

PdfPrinter::PdfPrinter(QObject *parent) : QObject(parent)
{
    // Queued signals carry PdfPrintParam across threads, which needs the registered metatype.
    qRegisterMetaType<PdfPrintParam>("PdfPrintParam");
}

PdfPrinter::~PdfPrinter()
{
    SceneLifetime::destroy(m_scene);
    if (m_thread) {
        // Lets a running job's event loop end before the thread object is deleted.
        if (m_thread->isRunning()) {
            m_thread->quit();
            m_thread->wait();
            m_thread->exit(0);
        }
        delete m_thread;
    }
}

QString PdfPrinter::refusalOf(const PdfPrintParam &param)
{
    for (const ParamBound &bound : kParamBounds)
        if (param.*bound.field < bound.minimum)
            return QString("%1 = %2 is below %3").arg(bound.name).arg(param.*bound.field).arg(bound.minimum);
    return QString();
}

void PdfPrinter::startPrintPdf(const PdfPrintParam &param, PageRaster *raster, PdfCropImage *cropImage)
{
    PrintRender *engine = PrintRender::getInstance();
    if (engine->isPrinting()) {
        LOG_TRACE("A job is printing.");
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        emit pdfPrintOverSignal();
        return;
    }
    const QString refusal = refusalOf(param);
    if (!refusal.isEmpty()) {
        LOG_ERROR("PDF print refused: %s", qUtf8Printable(refusal));
        emit pdfPrintOverSignal();
        return;
    }
    // The last job's thread may still be returning from its slot; the next
    // start would otherwise land in a loop that is quitting.
    if (m_thread && m_thread->isRunning() && !m_thread->wait(2000)) {
        LOG_ERROR("The last PDF job has not ended.");
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        emit pdfPrintOverSignal();
        return;
    }
    // The earlier isPrinting check is only a quick refusal; this call takes the guard itself and
    // can still fail if another job won it in between.
    if (!engine->tryStartPrinting()) {
        LOG_TRACE("A job is printing.");
        emit UserLoginDataProc::getInstance().printerIsBusySignal();
        emit pdfPrintOverSignal();
        return;
    }
    m_cropImage = cropImage;
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("PdfPrint"));
        // Connected before the move: once this object lives in m_thread, a signal emitted on the
        // GUI thread is queued to that thread's loop.
        connect(this, &PdfPrinter::startPdfSignal, this, &PdfPrinter::startPdfSlot);
        moveToThread(m_thread);
    }
    // Started again for each job, as finish quits the loop after every job.
    m_thread->start(QThread::HighestPriority);
    emit startPdfSignal(param, raster);
}

void PdfPrinter::startPdfSlot(const PdfPrintParam &param, PageRaster *raster)
{
    SceneLifetime::destroy(m_scene);
    m_scene = SceneLifetime::create<PrintScene>();
    m_imageFiles.clear();
    // The crop worker's file list is copied once at job start and used only while it reports a
    // crop or split mode.
    if (m_cropImage && m_cropImage->getMode() != 0)
        m_imageFiles = m_cropImage->getImageFiles();
    LOG_TRACE("paperWidth = %d, paperHeight = %d, colsNum = %d, colsMargin = %d, imageType = %d, minNum = %d, "
              "maxNum = %d, printNum = %d",
              param.paperWidth, param.paperHeight, param.colsNum, param.colsMargin, param.imageType, param.minNum,
              param.maxNum, param.printNum);
    const int method = PrinterManager::getInstance()->getPrintMethod();
    QString failure;
    if (method == PrinterManager::DriverMethod)
        failure = drivePrint(param, raster);
    else if (method == PrinterManager::CommandMethod)
        failure = commandPrint(param, raster);
    else
        failure = tr("Unknown printer connection.");
    if (!failure.isEmpty()) {
        LOG_ERROR("%s", qUtf8Printable(failure));
        emit pdfPrintFailedSignal(failure);
    }
    // Runs on success and on failure alike, so the guard and the thread are always released.
    finish(raster);
}

void PdfPrinter::finish(PageRaster *raster)
{
    SceneLifetime::destroy(m_scene);
    m_scene = nullptr;
    m_imageFiles.clear();
    // Quitting from inside the slot ends the loop once the slot returns; the next start waits for
    // that.
    if (m_thread && m_thread->isRunning())
        m_thread->quit();
    if (raster)
        raster->setZoom(1);
    // An engine stop has handed the guard back already.
    PrintRender::getInstance()->setPrinting(false);
    emit pdfPrintOverSignal();
}

bool PdfPrinter::keepsPrinting()
{
    return PrintRender::getInstance()->isPrinting();
}

// ---- pages -------------------------------------------------------------------

QImage PdfPrinter::pageImage(PageRaster *raster, int index) const
{
    if (!m_imageFiles.isEmpty())
        return index >= 0 && index < m_imageFiles.size() ? QImage(m_imageFiles.at(index)) : QImage();
    // Its own zoom in the same locked step: the page list may render at
    // another zoom meanwhile.
    return raster ? raster->getImage(index, kPrintZoom) : QImage();
}

QImage PdfPrinter::nextCellImage(const PdfPrintParam &param, PageRaster *raster, PdfCellCursor &cursor)
{
    // Example with printNum 2: copies 0 and 1 print the current page, and at 2 the cursor moves
    // on. pageIndex counts from 0 while maxNum counts from 1, so the loop stops after page maxNum.
    if (cursor.copies >= param.printNum) {
        ++cursor.pageIndex;
        cursor.copies = 0;
    }
    // A page without image would otherwise be tried again by every later
    // cell, leaving the rest of the job blank.
    while (cursor.pageIndex < param.maxNum) {
        QImage image = pageImage(raster, cursor.pageIndex);
        if (!image.isNull())
            return image;
        LOG_ERROR("Page %d has no image; skipped.", cursor.pageIndex + 1);
        ++cursor.pageIndex;
        cursor.copies = 0;
    }
    return QImage();
}

// ---- driver path -------------------------------------------------------------------

int PdfPrinter::printerDotsPerMm(QPrinter *printer)
{
    return DriverPageMetrics::dotsPerMm(printer);
}

QSizeF PdfPrinter::pageSizeMm(const PdfPrintParam &param)
{
    if (param.colsNum <= 1)
        return QSizeF(param.paperWidth, param.paperHeight);
    // Example: 3 columns of 40 mm with 2 mm gaps make a page 3 * 40 + 2 * 2 = 124 mm wide.
    return QSizeF(param.colsNum * param.paperWidth + (param.colsNum - 1) * param.colsMargin, param.paperHeight);
}

bool PdfPrinter::setPrinterPaperSize(QPrinter *printer, const PdfPrintParam &param)
{
    return DriverPageMetrics::setJobPageSize(printer, pageSizeMm(param));
}

void PdfPrinter::drawCell(const PdfPrintParam &param, PageRaster *raster, QPainter *painter, PdfCellCursor &cursor,
                          int column)
{
    const int w = DotConversion::mmToDots(param.paperWidth, cursor.dotsPerMm);
    const int h = DotConversion::mmToDots(param.paperHeight, cursor.dotsPerMm);
    const int gap = DotConversion::mmToDots(param.colsMargin, cursor.dotsPerMm);
    const QImage image = nextCellImage(param, raster, cursor);
    // Past the range, or when only pages without an image remain, the cell stays empty and the
    // copy count does not move.
    if (image.isNull())
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Column n starts at n * (w + gap).
    const QRectF cell(column * w + column * gap, 0, w, h);
    painter->drawImage(ImageItem::targetRect(cell, image.size(), param.imageType == 1), image);
    ++cursor.copies;
    if (param.colsNum > 1) {
        // The gap right of the cell stays white.
        painter->resetTransform();
        QPen pen(Qt::white, 0.1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::white);
        painter->drawRect(QRectF((column + 1) * w + column * gap, 0, gap, h));
    }
}

QString PdfPrinter::drivePrint(const PdfPrintParam &param, PageRaster *raster)
{
    PrinterManager *printers = PrinterManager::getInstance();
    const QString name = printers->getCurrentPrinterName();
    QPrinter *printer = DriverPageMetrics::queuePrinter(name, QStringLiteral("PdfPrint"));
    if (!printer)
        return PrintFailureNotice::printerNotFound(name);
    QString failure;
    // Paired with the -2 call at the end, which runs on every path once the queue printer exists.
    printers->updatePrinterProperty(name, 2, param.paperWidth, param.paperHeight);
    PdfCellCursor cursor;
    // At least 1, so an unknown resolution still converts to positive sizes.
    cursor.dotsPerMm = qMax(1, printerDotsPerMm(printer));
    setPrinterPaperSize(printer, param);
    const qint64 total = totalLabels(param);
    // Example: 7 labels in 3 columns make 2 full pages and a last page with 1 label.
    const qint64 fullRows = total > 0 ? total / param.colsNum : 0;
    const int remainder = total > 0 ? int(total % param.colsNum) : 0;
    cursor.pageIndex = param.minNum - 1;
    cursor.columns = param.colsNum;
    if (total > 0) {
        QPainter painter;
        if (!painter.begin(printer)) {
            failure = PrintFailureNotice::printerNotStarted(name);
        } else {
            // keepsPrinting is checked before every cell, so a stop ends the job inside a row.
            for (qint64 row = 0; row < fullRows && keepsPrinting(); ++row) {
                for (int column = 0; column < param.colsNum && keepsPrinting(); ++column)
                    drawCell(param, raster, &painter, cursor, column);
                if (row + 1 < fullRows && keepsPrinting() && !printer->newPage())
                    LOG_ERROR("curPrinter.newPage() fail.");
            }
            // After a stop no new page: it would print empty.
            if (fullRows > 0 && remainder > 0 && keepsPrinting() && !printer->newPage())
                LOG_ERROR("curPrinter.newPage() fail.");
            for (int column = 0; column < remainder && keepsPrinting(); ++column)
                drawCell(param, raster, &painter, cursor, column);
            // The job is handed to the queue here; a false end is reported as not taken.
            if (!painter.end())
                failure = PrintFailureNotice::printerNotTaken(name);
        }
    }
    printers->updatePrinterProperty(name, -2, param.paperWidth, param.paperHeight);
    return failure;
}

// ---- command path -------------------------------------------------------------------

QString PdfPrinter::commandPrint(const PdfPrintParam &param, PageRaster *raster)
{
    LoadUsbDevice *usb = LoadUsbDevice::getInstance();
    const QString name = PrinterManager::getInstance()->getCurrentPrinterName();
    const QString devicePath = usb->getDevicePath(name);
    PrinterPropertyInfo settings;
    InstructionProperty().readProperty(devicePath, &settings);
    PdfCellCursor cursor;
    cursor.dotsPerMm = settings.printerDpi > 0 ? settings.printerDpi : 8;
    cursor.columns = param.colsNum;

    const double screenDpi = UnitConversion::getSystemDpi();
    PaperProperty paperProperty;
    paperProperty.w = param.paperWidth;
    paperProperty.h = param.paperHeight;
    paperProperty.colcount = param.colsNum;
    paperProperty.colspacing = param.colsMargin;
    paperProperty.moreselect = true;
    paperProperty.dpi = screenDpi;
    paperProperty.printerdpi = int(std::lround(cursor.dotsPerMm * 25.4));
    // The scene's paper describes one row of labels; its sizes use the screen's dpi.
    m_scene->setPaper(paperProperty);
    m_paperItem = m_scene->getPaperItem();
    if (!m_paperItem) {
        LOG_ERROR("nullptr == paperItem");
        return tr("The print job could not build its label.");
    }
    ImageItemProperty imageProperty;
    imageProperty.w = UnitConversion::itemMMToPixel(param.paperWidth, screenDpi);
    imageProperty.h = UnitConversion::itemMMToPixel(param.paperHeight, screenDpi);
    imageProperty.fill = param.imageType == 1;
    imageProperty.pageImageFlag = true;
    // A single image item on the paper carries each label in turn: setPdfImage swaps its picture
    // before every send.
    auto *imageItem = new ImageItem(m_paperItem);
    imageItem->initProperty(imageProperty);

    // Paired with endPrintJob, which runs after any stop or send failure.
    usb->beginPrintJob(name);
    usb->sendPaperSetupCmd(m_paperItem, name);
    const qint64 total = totalLabels(param);
    const qint64 fullRows = total > 0 ? total / param.colsNum : 0;
    const int remainder = total > 0 ? int(total % param.colsNum) : 0;
    cursor.pageIndex = param.minNum - 1;

    // A device that lost bytes ends the job: the rest could only go astray.
    const auto sending = [usb] { return keepsPrinting() && !usb->hasSendFailed(); };
    auto printRow = [&](int labels) {
        // Clears the device buffer before each row's images are sent.
        usb->sendClearCmd();
        for (int column = 0; column < labels && sending(); ++column) {
            const QImage image = nextCellImage(param, raster, cursor);
            if (image.isNull())
                continue;
            imageItem->setPdfImage(image);
            // Waits while the printer reports a fault, as label jobs do.
            usb->sendPrintImageData(m_paperItem, column + 1, 0, cursor.dotsPerMm, false);
            ++cursor.copies;
        }
        // The started row prints, also after a stop, but not on a lost device.
        if (!usb->hasSendFailed())
            usb->printLabels(1);
    };
    for (qint64 row = 0; row < fullRows && sending(); ++row)
        printRow(param.colsNum);
    // After a stop nothing more: an empty row would feed a blank label.
    if (remainder > 0 && sending())
        printRow(remainder);
    usb->endPrintJob(name);
    m_scene->clearPaper();
    m_paperItem = nullptr;
    // Only lost data counts as a failure; a stop returns empty.
    return usb->hasSendFailed() ? PrintFailureNotice::printerLostData() : QString();
}
