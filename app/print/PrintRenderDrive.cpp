#include "PrintRender.h"

#include "Log.h"

#include <QPainter>
#include <QPrinter>

void PrintRender::drivePrint()
{
    setJobFailed(tr("Printing through the printer driver is not available."));
}

int PrintRender::getPrinterDpi(QPrinter *)
{
    return 0;
}

void PrintRender::setPrinterPaperSize(QPrinter *)
{
}

void PrintRender::paintColumnGap(QPainter *, const QRectF &)
{
}
