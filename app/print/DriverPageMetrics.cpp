/*
 * Turns a CUPS queue into a QPrinter for label, picture and PDF jobs, and reads back its geometry.
 * queuePrinter must come first: it checks that the queue exists, takes the session's printer for
 * it and fixes the resolution at kResolution, which pixelsPerMm and dotsPerMm then read. dotsPerMm
 * snaps measures near 12 or 24 to those values through a small band table and truncates any other
 * measure. setJobPageSize then gives the job its own exact-size page with no margins.
 */
#include "DriverPageMetrics.h"

#include "Log.h"
#include "PrinterManager.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

// Measures near a common printer resolution count as it.
struct MeasureBand
{
    // Inclusive bounds in device pixels per millimetre; the value below is returned for any
    // measure between them.
    double from;
    double to;
    int dotsPerMm;
};

// Searched in order. With kResolution 1016 the measure is 1016 / 25.4 = 40, which lies in neither
// band, so dotsPerMm returns 40.
const MeasureBand kMeasureBands[] = {
    {11.5, 13.5, 12},
    {22.5, 25.5, 24},
};

} // namespace

QPrinter *DriverPageMetrics::queuePrinter(const QString &queue, const QString &docName)
{
    // An empty name, or a queue the system does not know, returns null before the session printer
    // is touched.
    if (queue.isEmpty() || QPrinterInfo::printerInfo(queue).isNull())
        return nullptr;
    QPrinter *printer = PrinterManager::getInstance()->driverPrinter(queue);
    // The manager's printer must be bound to this exact queue; a printer for another name is
    // refused rather than reused.
    if (!printer || printer->printerName() != queue)
        return nullptr;
    printer->setDocName(docName);
    printer->setResolution(kResolution);
    return printer;
}

int DriverPageMetrics::dotsPerMmOfMeasure(double pixelsPerMm)
{
    for (const MeasureBand &band : kMeasureBands)
        if (pixelsPerMm >= band.from && pixelsPerMm <= band.to)
            return band.dotsPerMm;
    // Outside both bands the measure is truncated; for example, 15.9 gives 15.
    return int(pixelsPerMm);
}

double DriverPageMetrics::pixelsPerMm(QPrinter *printer)
{
    // Qt keeps page sizes in whole points, so a 1 mm test page would measure
    // 3 points; the device's resolution is exact.
    return printer ? printer->resolution() / 25.4 : 0.0;
}

int DriverPageMetrics::dotsPerMm(QPrinter *printer)
{
    if (!printer)
        return 0;
    const double measure = pixelsPerMm(printer);
    LOG_TRACE("rect.width() = %f", measure);
    return dotsPerMmOfMeasure(measure);
}

bool DriverPageMetrics::setJobPageSize(QPrinter *printer, const QSizeF &millimetres)
{
    if (!printer)
        return false;
    const QMarginsF margins = printer->pageLayout().margins(QPageLayout::Millimeter);
    LOG_TRACE("left = %f, top = %f, right = %f, bottom = %f", margins.left(), margins.top(), margins.right(),
              margins.bottom());
    LOG_TRACE("setPaperSize SIZE = (%d, %d)", int(std::lround(millimetres.width())),
              int(std::lround(millimetres.height())));
    printer->setFullPage(true);
    // ExactMatch keeps the size as given instead of snapping it to a nearby standard page size.
    const bool sized = printer->setPageSize(
        QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    // Margins are zeroed after the size is set, so the full rect read back covers the whole custom
    // page.
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const QSizeF readBack = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
    LOG_TRACE("After setPaperSize SIZE = (%f, %f)", readBack.width(), readBack.height());
    // Only the page-size result decides the return value; the margin call and the read-back serve
    // the logs alone.
    return sized;
}
