/*
 * Prints a job through the system driver, one page per row of labels, painting the job scene's
 * paper item once for every label and copy. drivePrint raises the printer property before the job
 * and lowers it again after the job. It sizes the page with setPrinterPaperSize and reads dots per
 * mm from getPrinterDpi. It then advances the record index after each label's last copy and whites
 * out the column gaps with paintColumnGap. Each label is painted under m_jobMutex, and the loop
 * ends early once m_isPrinting turns false.
 */
#include "PrintRender.h"

#include "DriverPageMetrics.h"
#include "Log.h"
#include "PaperItem.h"
#include "PrintFailureNotice.h"
#include "PrintScene.h"
#include "PrinterManager.h"
#include "UnitConversion.h"

#include <QMutexLocker>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>

// One pass of a driver job: one page per row of labels, each label painted
// from the job scene and the next record filled after it.
void PrintRender::drivePrint()
{
    // Without a scene or paper nothing has been changed on the printer yet, so this exit needs no
    // property undo.
    PaperItem *paper = m_curPrintScene ? m_curPrintScene->getPaperItem() : nullptr;
    if (!paper) {
        LOG_ERROR("nullptr == m_curPrintScene");
        setJobFailed(tr("The print job has no label."));
        return;
    }
    JobSettings &job = m_job;
    PrinterManager *printers = PrinterManager::getInstance();
    const int wholeWidth = int(paper->w());
    const int wholeHeight = int(paper->h());
    // The driver's page grows by 0.2 mm for this job and shrinks back after it.
    printers->updatePrinterProperty(job.printerName, 2, wholeWidth, wholeHeight);
    QPrinter *printer = DriverPageMetrics::queuePrinter(job.printerName, job.docName);
    if (!printer) {
        LOG_ERROR("No printer queue %s", qUtf8Printable(job.printerName));
        setJobFailed(PrintFailureNotice::printerNotFound(job.printerName));
        // Every exit after the property change undoes it with the same width and height, here and
        // at the end.
        printers->updatePrinterProperty(job.printerName, -2, wholeWidth, wholeHeight);
        return;
    }
    const int dotsPerMm = getPrinterDpi(printer);
    LOG_TRACE("dpi = %d, systemDpi = %f", dotsPerMm, UnitConversion::getSystemDpi());
    setPrinterPaperSize(printer);

    const int columns = std::max(1, paper->colcount());
    const double horizontalOffset = paper->horoffset() * dotsPerMm;
    const double verticalOffset = paper->veroffset() * dotsPerMm;
    const double labelWidth = dotsPerMm * paper->w();
    const int gap = paper->colspacing() * dotsPerMm;
    // Columns step by label and gap; a page read back in whole points would
    // shift them.
    const double step = labelWidth + gap;
    const bool variable = job.hasData || job.hasSerial;
    // In print mode 0 with data, the run stops at the data's last record: 5 records with 8 renders
    // asked for print 5. A record count of 0 leaves renderCount as it is.
    if (job.printMode == 0 && job.hasData && job.recordCount > 0 && job.recordCount < job.renderCount)
        job.renderCount = job.recordCount;

    if (job.renderCount > 0) {
        const QSizeF page = printer->pageLayout().fullRectPixels(printer->resolution()).size();
        LOG_TRACE("QSizeF rect = curPrinter.paperSize(QPrinter::DevicePixel);  ======>>>  rect.width() = %f, "
                  "rect.height() = %f",
                  page.width(), page.height());
        resetJobIndex();
        QPainter painter;
        if (!painter.begin(printer)) {
            LOG_ERROR("The printer %s did not start the job.", qUtf8Printable(job.printerName));
            setJobFailed(PrintFailureNotice::printerNotStarted(job.printerName));
        } else {
            const int copies = std::max(1, job.copies);
            const qint64 total = qint64(job.renderCount) * copies;
            // Labels are numbered from 1 across all copies, so 3 renders of 2 copies give 6
            // labels.
            for (qint64 label = 1; label <= total && m_isPrinting; ++label) {
                const int column = int((label - 1) % columns);
                // A new page starts at each row's first column, except for the very first label:
                // with 3 columns, labels 4 and 7 open pages.
                if (column == 0 && label > 1 && !printer->newPage())
                    LOG_ERROR("curPrinter.newPage() fail.");
                QMutexLocker lock(&m_jobMutex);
                // Example: at 8 dots per mm, a 40 mm label and a 2 mm spacing give a step of 336
                // dots, so column 2 starts at 672 dots plus the horizontal offset.
                const double left = column * step + horizontalOffset;
                paper->renderToPainter(&painter, left, verticalOffset, dotsPerMm);
                // The record moves on only after a label's last copy: with 2 copies it advances
                // after labels 2, 4 and 6.
                if (variable && label % copies == 0) {
                    ++job.currentIndex;
                    setCurrentPrintIndex(job.currentIndex);
                }
                if (columns > 1)
                    paintColumnGap(&painter, QRectF(left + labelWidth, 0, gap, page.height()));
            }
            if (!painter.end())
                setJobFailed(PrintFailureNotice::printerNotTaken(job.printerName));
        }
        // Whatever the outcome, the job's index and the record navigation return to the first
        // record.
        job.currentIndex = 1;
        emit leftRecord(false);
        emit rightRecord(true);
        emit currentIndexSignal(1);
        setCurrentPrintIndex(1);
    }
    printers->updatePrinterProperty(job.printerName, -2, wholeWidth, wholeHeight);
}

int PrintRender::getPrinterDpi(QPrinter *printer)
{
    return DriverPageMetrics::dotsPerMm(printer);
}

// One row of labels side by side, plus the driver's width adjustment.
void PrintRender::setPrinterPaperSize(QPrinter *printer)
{
    PaperItem *paper = m_curPrintScene ? m_curPrintScene->getPaperItem() : nullptr;
    const double width = paper ? paper->w() : m_job.paperWidth;
    const double height = paper ? paper->h() : m_job.paperHeight;
    const int columns = std::max(1, paper ? paper->colcount() : m_job.colcount);
    const int spacing = paper ? paper->colspacing() : m_job.colspacing;
    // Without a paper item, the job's stored sizes stand in. Example: 3 columns of 40 mm with a 2
    // mm spacing give a 124 mm row. The printer's width adjustment is divided by ten before it is
    // added.
    const double rowWidth = columns < 2 ? width : columns * width + (columns - 1) * spacing;
    const double adjustment = PrinterManager::getInstance()->pageWidthAdjustment(m_job.printerName) / 10.0;
    DriverPageMetrics::setJobPageSize(printer, QSizeF(rowWidth + adjustment, height));
}

void PrintRender::paintColumnGap(QPainter *painter, const QRectF &rect)
{
    painter->save();
    // The transform is reset so the rect is read in device dots, as drivePrint computed it. Save
    // and restore leave the painter as the next label expects.
    painter->resetTransform();
    QPen pen(Qt::white, 0.1, Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawRoundedRect(rect, 0, 0);
    painter->restore();
}
