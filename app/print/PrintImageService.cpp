/*
 * Prints a list of picture files as labels on a worker thread. startPrint checks the parameters,
 * claims the job guard it shares with the print engine, copies the image list and starts the
 * thread; the thread's started signal runs startPrintImageSlot directly on the worker. That slot
 * picks drivePrint, which paints one page per row of labels into a QPrinter, or commandPrint,
 * which builds a print scene and sends each label to a USB printer. Both walk the labels with
 * forEachRow, take pictures through the nextImage cursor, and stop when m_printing or the engine's
 * printing state drops. finishJob then quits the thread, releases the guard and emits the end
 * signals.
 */
#include "PrintImageService.h"

#include "DriverPageMetrics.h"
#include "ImageItem.h"
#include "ImageItemProperty.h"
#include "InstructionProperty.h"
#include "LoadUsbDevice.h"
#include "Log.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrinterManager.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "PrinterPropertyInfo.h"
#include "UnitConversion.h"
#include "SceneLifetime.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <QTransform>

#include <cmath>
#include <memory>

namespace {

// Dots per millimetre returned by getPrinterDpi when it is given no printer.
constexpr int kDefaultDotsPerMm = 8;

// A parameter that must be at least its minimum.
struct ParamBound
{
    const char *name;
    // Pointer to the checked member, so one loop in refusalOf can test every bound.
    int PrintImageParam::*field;
    int minimum;
};

// colsMargin may be 0, which puts the columns side by side with no gap; every other field needs at
// least 1. The order matters, because refusalOf names the first field that fails.
const ParamBound kParamBounds[] = {
    {"paperWidth", &PrintImageParam::paperWidth, 1}, {"paperHeight", &PrintImageParam::paperHeight, 1},
    {"colsNum", &PrintImageParam::colsNum, 1},       {"colsMargin", &PrintImageParam::colsMargin, 0},
    {"minNum", &PrintImageParam::minNum, 1},         {"maxNum", &PrintImageParam::maxNum, 1},
    {"printNum", &PrintImageParam::printNum, 1},
};

qint64 totalLabels(const PrintImageParam &param)
{
    // Computed in 64 bits so that the range times the copies cannot overflow int. Example: minNum
    // 2, maxNum 4 and printNum 3 give 3 pictures × 3 = 9 labels.
    return (qint64(param.maxNum) - param.minNum + 1) * param.printNum;
}

// Walks the labels row by row: full rows of colsNum, then the rest.
// label(column) answers false to end the job; rowEnd follows each whole row.
template <class Go, class RowStart, class Label, class RowEnd>
void forEachRow(qint64 total, int columns, Go go, RowStart rowStart, Label label, RowEnd rowEnd)
{
    // columns must be positive, which refusalOf ensures through colsNum ≥ 1. Example: 7 labels in
    // 3 columns give 2 full rows plus 1 more row holding 7 % 3 = 1 label. go() is asked before
    // each row, and a label that answers false returns at once, so that row gets no rowEnd.
    const qint64 fullRows = total / columns;
    const qint64 rows = fullRows + (total % columns ? 1 : 0);
    for (qint64 row = 0; row < rows && go(); ++row) {
        rowStart(row);
        const int inRow = row < fullRows ? columns : int(total % columns);
        for (int column = 0; column < inRow; ++column)
            if (!label(column))
                return;
        rowEnd();
    }
}

} // namespace

PrintImageService::PrintImageService(QObject *parent) : QObject(parent) {}

PrintImageService::~PrintImageService()
{
    LOG_TRACE("%s", "");
    if (!m_thread)
        return;
    // A QThread must not be destroyed while it is running, so a live job is stopped and waited for
    // first.
    if (m_thread->isRunning())
        stopPrint();
    delete m_thread;
}

int PrintImageService::isImages(const QString &path)
{
    const QFileInfo info(path);
    // The size limit is checked first and only for plain files, so a file that is too large is
    // reported as FileTooLarge without being decoded.
    if (info.isFile() && info.size() > kMaxFileSize) {
        LOG_TRACE("The file is too large. filename = %s, fileSize = %lld", qUtf8Printable(path),
                  static_cast<long long>(info.size()));
        return FileTooLarge;
    }
    // Only plain files are read: a pipe or device would block or never end.
    if (!info.isFile() || QImage(path).isNull()) {
        LOG_TRACE("Non-image files. filename = %s", qUtf8Printable(path));
        return FileNotImage;
    }
    return FileAccepted;
}

void PrintImageService::setImageList(const QStringList &list)
{
    m_imageList = list;
}

void PrintImageService::appendImage(const QString &path)
{
    m_imageList << path;
}

void PrintImageService::appendImages(const QStringList &list)
{
    m_imageList << list;
}

void PrintImageService::clearImageList()
{
    m_imageList.clear();
}

QStringList PrintImageService::getImageList() const
{
    return m_imageList;
}

QString PrintImageService::refusalOf(const PrintImageParam &param)
{
    // The checks run in a fixed order and return the first failure, so a job with several bad
    // values names only one of them. A maxNum below minNum is reported as maxNum.
    if (param.printer.isEmpty())
        return QStringLiteral("printer");
    if (param.printMethod != PrinterManager::DriverMethod && param.printMethod != PrinterManager::CommandMethod)
        return QStringLiteral("printMethod");
    for (const ParamBound &bound : kParamBounds)
        if (param.*bound.field < bound.minimum)
            return QString::fromLatin1(bound.name);
    if (param.maxNum < param.minNum)
        return QStringLiteral("maxNum");
    return QString();
}

int PrintImageService::startPrint(const PrintImageParam &param, const QString &taskId)
{
    if (!refusalOf(param).isEmpty()) {
        LOG_TRACE("printMethod = %d, paperWidth = %d, paperHeight = %d, columns = %d, colsMargin = %d, "
                  "imageType = %d, minNum = %d, maxNum = %d, printCopies = %d",
                  param.printMethod, param.paperWidth, param.paperHeight, param.colsNum, param.colsMargin,
                  param.imageType, param.minNum, param.maxNum, param.printNum);
        return 1;
    }
    // A worker that has just ended its job is still returning.
    if (m_printing || (m_thread && m_thread->isRunning() && !m_thread->wait(2000))) {
        LOG_TRACE("A picture job is printing.");
        return 1;
    }
    // The guard is claimed only after this service's own checks, so a refusal above never holds
    // it. From here on, finishJob releases it.
    if (!claimJobGuard()) {
        LOG_TRACE("A job is printing.");
        return 1;
    }
    m_taskId = taskId;
    m_printing = true;
    m_param = param;
    // The job works on a copy, so the list can be edited while the job prints.
    m_jobImages = m_imageList;
    // The thread is made once and reused. Connecting only here keeps started from running the job
    // twice for one start.
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("PrintImage"));
        // The job runs on the worker itself; the service stays on its own
        // thread, so its owner can delete it there.
        connect(m_thread, &QThread::started, this, &PrintImageService::startPrintImageSlot, Qt::DirectConnection);
    }
    m_thread->start(QThread::HighestPriority);
    return 0;
}

int PrintImageService::stopPrint()
{
    if (!m_thread)
        return -1;
    // The job leaves its loop at the next label; a send waiting out a printer
    // fault gives up.
    m_printing = false;
    // Only the USB path can have a send waiting to be cancelled; the driver path stops at its next
    // label check.
    if (m_param.printMethod == PrinterManager::CommandMethod)
        LoadUsbDevice::getInstance()->cancelPrintJob();
    m_thread->quit();
    // Blocks the caller until startPrintImageSlot has returned on the worker.
    m_thread->wait();
    LOG_TRACE("end.");
    return 0;
}

bool PrintImageService::isPrinting() const
{
    return m_printing;
}

void PrintImageService::setPrinting(bool printing)
{
    m_printing = printing;
}

bool PrintImageService::keepsPrinting() const
{
    // The engine's stop (the program ends) ends picture jobs too.
    return m_printing && PrintRender::getInstance()->isPrinting();
}

bool PrintImageService::claimJobGuard()
{
    return PrintRender::getInstance()->tryStartPrinting();
}

void PrintImageService::releaseJobGuard()
{
    PrintRender *engine = PrintRender::getInstance();
    // An engine stop has handed the guard back already.
    if (engine->isPrinting())
        engine->finishPrinting();
}

void PrintImageService::startPrintImageSlot()
{
    QString reason;
    bool printed = false;
    // A printMethod outside both values leaves printed false with an empty reason.
    if (m_param.printMethod == PrinterManager::DriverMethod)
        printed = drivePrint(&reason);
    else if (m_param.printMethod == PrinterManager::CommandMethod)
        printed = commandPrint(&reason);
    finishJob(printed, reason);
}

void PrintImageService::finishJob(bool printed, const QString &reason)
{
    // Asks the worker to end from the worker itself, so the thread can finish once this slot
    // returns and a later start can run it again.
    if (QThread *worker = QThread::currentThread(); worker == m_thread)
        worker->quit();
    // m_printing is cleared and the guard released before the signals are emitted, so a receiver
    // can start the next job at once. When both signals are emitted, the failure comes first.
    m_printing = false;
    releaseJobGuard();
    if (!printed)
        emit printImageFailedSignal(reason);
    emit pdfPrintOverSignal();
}

// ---- pictures -------------------------------------------------------------------

void PrintImageService::resetImageCursor()
{
    // m_imagePosition is 0-based, while minNum counts from 1.
    m_imagePosition = m_param.minNum - 1;
    m_copiesLeft = m_param.printNum;
    m_cursorStarted = false;
    m_currentImage = QImage();
}

QImage PrintImageService::nextImage(bool *loaded)
{
    // Trace with minNum 1 and printNum 2: the first call loads index 0 and leaves 1 copy; the
    // second reuses it and leaves 0; the third loads index 1.
    const bool loadNow = !m_cursorStarted || m_copiesLeft <= 0;
    if (loadNow) {
        m_cursorStarted = true;
        m_currentImage = getImage(m_imagePosition);
        ++m_imagePosition;
        m_copiesLeft = m_param.printNum;
    }
    --m_copiesLeft;
    if (loaded)
        *loaded = loadNow;
    return m_currentImage;
}

QImage PrintImageService::getImage(int index) const
{
    if (index < 0 || index >= m_jobImages.size()) {
        LOG_TRACE("index = %d", index);
        return QImage();
    }
    const QString &path = m_jobImages.at(index);
    QImage picture;
    // Only plain files are loaded, as in isImages.
    if (QFileInfo(path).isFile())
        picture.load(path);
    if (picture.isNull())
        LOG_ERROR("Load file fail. filename = %s", qUtf8Printable(path));
    return picture;
}

// ---- driver path ------------------------------------------------------------------

QSizeF PrintImageService::labelCellMm(const PrintImageParam &param)
{
    const QSizeF cell(param.paperWidth, param.paperHeight);
    // Example: a 40 × 30 mm label at rotate 90 gives a 30 × 40 mm cell.
    return param.rotate == 90 ? cell.transposed() : cell;
}

QSizeF PrintImageService::pageSizeMm(const PrintImageParam &param)
{
    const QSizeF cell = labelCellMm(param);
    if (param.colsNum < 2)
        return cell;
    // Example: 3 columns of 30 mm cells with a 2 mm margin make a page 3 × 30 + 2 × 2 = 94 mm
    // wide.
    return QSizeF(param.colsNum * cell.width() + (param.colsNum - 1) * param.colsMargin, cell.height());
}

int PrintImageService::getPrinterDpi(QPrinter *printer)
{
    if (!printer) {
        LOG_ERROR("NULL == printer");
        return kDefaultDotsPerMm;
    }
    LOG_TRACE("Printer dpi %d", printer->resolution());
    // The device's own pixels: the picture then has the size of its label
    // whatever resolution the queue reports.
    return qMax(1, DriverPageMetrics::dotsPerMm(printer));
}

bool PrintImageService::setPrinterPaperSize(QPrinter *printer) const
{
    return DriverPageMetrics::setJobPageSize(printer, pageSizeMm(m_param));
}

void PrintImageService::driveImagePrint(QPainter *painter, const QRectF &cell, const QImage &picture) const
{
    if (picture.isNull()) {
        LOG_TRACE("======> image.isNull()");
        return;
    }
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->drawImage(ImageItem::targetRect(cell, picture.size(), m_param.imageType == 1), picture);
}

bool PrintImageService::drivePrint(QString *reason)
{
    QPrinter *printer = DriverPageMetrics::queuePrinter(m_param.printer, QStringLiteral("ImagesPrint"));
    if (!printer) {
        LOG_ERROR("printer.isNull()");
        *reason = tr("The printer %1 was not found.").arg(m_param.printer);
        return false;
    }
    const int dotsPerMm = getPrinterDpi(printer);
    setPrinterPaperSize(printer);

    const QSizeF cellMm = labelCellMm(m_param);
    // The cell and the gap are in device pixels. A 40 mm cell at 8 dots per millimetre is 320
    // pixels wide, and column 2 starts at 2 × (320 + gap).
    const QSizeF cell(cellMm.width() * dotsPerMm, cellMm.height() * dotsPerMm);
    const double gap = double(dotsPerMm) * m_param.colsMargin;
    const qint64 total = totalLabels(m_param);
    // refusalOf makes total at least 1 for any started job; a zero total counts as printed.
    if (total <= 0) {
        LOG_TRACE("renderCount = 0");
        return true;
    }
    QPainter painter;
    if (!painter.begin(printer)) {
        LOG_ERROR("The printer %s did not start the job.", qUtf8Printable(m_param.printer));
        *reason = tr("The printer %1 did not start the job.").arg(m_param.printer);
        return false;
    }
    resetImageCursor();
    QImage turned;
    bool pagesOk = true;
    forEachRow(
        total, m_param.colsNum, [this] { return keepsPrinting(); },
        [&](qint64 row) {
            // Each row is its own page. The first page is already open after begin, so only later
            // rows ask for a new one. A failed newPage does not stop the loop; it fails the job
            // after painter.end.
            if (row > 0 && !printer->newPage()) {
                LOG_ERROR("newPage() fail.");
                pagesOk = false;
            }
        },
        [&](int column) {
            if (!keepsPrinting())
                return false;
            bool loaded = false;
            const QImage picture = nextImage(&loaded);
            // The rotation is done once per loaded picture and kept in turned, so every copy of
            // that picture reuses the turned image.
            if (loaded)
                turned = m_param.rotate == 0 || picture.isNull()
                             ? picture
                             : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   .transformed(QTransform().rotate(m_param.rotate), Qt::SmoothTransformation);
            // Every label sits at the top of its page, at x = column × (cell + gap).
            driveImagePrint(&painter, QRectF(QPointF(column * (cell.width() + gap), 0), cell), turned);
            return true;
        },
        [] {});
    // end is called even after a stop, so the driver receives the pages painted so far.
    if (!painter.end() || !pagesOk) {
        *reason = tr("The printer %1 did not take every page.").arg(m_param.printer);
        return false;
    }
    return true;
}

// ---- command path -------------------------------------------------------------------

bool PrintImageService::commandPrint(QString *reason)
{
    LoadUsbDevice *usb = LoadUsbDevice::getInstance();
    if (!usb->usbInterface()) {
        LOG_ERROR("nullptr == pCommandService");
        *reason = tr("The USB printer library is not loaded.");
        return false;
    }
    // The job goes to the printer of the device path it was started for.
    QString name = PrinterManager::getInstance()->getCurrentPrinterName();
    if (usb->getDevicePath(name) != m_param.printer) {
        name.clear();
        for (const QString &candidate : usb->getDeviceNames())
            if (usb->getDevicePath(candidate) == m_param.printer)
                name = candidate;
    }
    if (name.isEmpty()) {
        LOG_ERROR("No USB printer at %s", qUtf8Printable(m_param.printer));
        *reason = tr("The printer %1 was not found.").arg(m_param.printer);
        return false;
    }
    PrinterPropertyInfo settings;
    InstructionProperty().readProperty(m_param.printer, &settings);
    // The settings' printerDpi is used here as dots per millimetre and turned into dots per inch
    // below: 8 gives round(8 × 25.4) = 203.
    const int dotsPerMm = settings.printerDpi;

    const double screenDpi = UnitConversion::getSystemDpi();
    PaperProperty paperProperty;
    paperProperty.w = m_param.paperWidth;
    paperProperty.h = m_param.paperHeight;
    paperProperty.colcount = m_param.colsNum;
    paperProperty.colspacing = m_param.colsMargin;
    paperProperty.moreselect = m_param.colsNum > 1;
    paperProperty.rotate = m_param.rotate;
    paperProperty.dpi = screenDpi;
    paperProperty.printerdpi = int(std::lround(dotsPerMm * 25.4));

    // The scene lives for the length of this call under SceneLifetime::Owner, and the image item
    // is made a child of its paper item.
    SceneLifetime::Owner<PrintScene> scene(SceneLifetime::create<PrintScene>());
    scene->setPaper(paperProperty);
    PaperItem *paper = scene->getPaperItem();
    if (!paper) {
        LOG_ERROR("nullptr == paperItem");
        *reason = tr("The label could not be made.");
        return false;
    }
    ImageItemProperty imageProperty;
    // The image item is sized in screen pixels of the unturned label; rotateItems then turns the
    // scene's items for the USB connection.
    imageProperty.w = UnitConversion::itemMMToPixel(m_param.paperWidth, screenDpi);
    imageProperty.h = UnitConversion::itemMMToPixel(m_param.paperHeight, screenDpi);
    imageProperty.fill = m_param.imageType == 1;
    imageProperty.pageImageFlag = true;
    auto *imageItem = new ImageItem(paper);
    imageItem->initProperty(imageProperty);
    if (m_param.rotate != 0)
        scene->rotateItems(m_param.rotate, PrintRender::UsbConnection);

    // The job is begun and the paper setup sent before any image data. endPrintJob runs after the
    // loop even when the loop was stopped.
    usb->beginPrintJob(name);
    usb->sendPaperSetupCmd(paper, name);
    resetImageCursor();
    forEachRow(
        totalLabels(m_param), m_param.colsNum, [this] { return keepsPrinting(); },
        [&](qint64) { usb->sendClearCmd(); },
        [&](int column) {
            if (!keepsPrinting())
                return false;
            bool loaded = false;
            const QImage picture = nextImage(&loaded);
            // A null picture still uses up its label, so later pictures keep their places, but
            // nothing is sent for that column.
            if (picture.isNull())
                return true;
            // The item gets a new picture only when one is loaded; further copies resend the same
            // item.
            if (loaded)
                imageItem->setPdfImage(picture);
            // Columns are counted from 1 in this call.
            usb->sendPrintImageData(paper, column + 1, 0, dotsPerMm, true);
            return true;
        },
        [&] { usb->printLabels(1); });
    usb->endPrintJob(name);
    scene->clearPaper();
    // Any failed send during the job fails the whole job; this is checked after the job has been
    // ended.
    if (usb->hasSendFailed()) {
        *reason = tr("Not every label reached the printer %1.").arg(name);
        return false;
    }
    return true;
}
