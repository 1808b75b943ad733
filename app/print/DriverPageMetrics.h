#pragma once

#include <QSizeF>

class QPrinter;
class QString;

// The geometry that driver (CUPS) printing shares between label, picture and
// PDF jobs: the resolution given to every job's QPrinter, the dots per
// millimetre read from it and the job's own page size. Qt's CUPS engine
// reports 1200 dpi whatever the queue; 1016 dpi makes a millimetre exactly 40
// device pixels, so label geometry lands on whole pixels.
class DriverPageMetrics
{
public:
    static constexpr int kResolution = 1016;

    // The session's printer of the queue, at kResolution, with the document
    // name; null when no such queue exists (a QPrinter would quietly print on
    // the default queue instead).
    static QPrinter *queuePrinter(const QString &queue, const QString &docName);

    // Device pixels per millimetre of the printer: about 12 (11.5 to 13.5)
    // counts as 12, about 24 (22.5 to 25.5) as 24, any other measure is
    // truncated. 0 without a printer.
    static int dotsPerMm(QPrinter *printer);
    static int dotsPerMmOfMeasure(double pixelsPerMm);
    // Device pixels in one millimetre as the printer's resolution gives them.
    static double pixelsPerMm(QPrinter *printer);

    // A custom page of the size, full-page mode and no margins: the job's own
    // page, the queue's defaults untouched. Logs the margins before and the
    // size read back. False when the printer refuses the size.
    static bool setJobPageSize(QPrinter *printer, const QSizeF &millimetres);
};
