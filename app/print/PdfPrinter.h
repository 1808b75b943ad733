#pragma once

#include "PdfCellCursor.h"
#include "PdfPrintParam.h"

#include <QImage>
#include <QObject>
#include <QStringList>

class PageRaster;
class PdfCropImage;
class PaperItem;
class PrintScene;
class QPainter;
class QPrinter;
class QThread;

// Prints the open PDF document's pages, or the crop worker's picture files
// when a crop or split made them, one page per label in columns, through a
// driver queue (print method 0) or as TSPL over USB (1). The job runs on a
// worker thread and holds the print engine's one job guard.
class PdfPrinter : public QObject
{
    Q_OBJECT

public:
    explicit PdfPrinter(QObject *parent = nullptr);
    ~PdfPrinter() override;

    // On the GUI thread: starts a job, or refuses it (busy or parameters that
    // cannot print); a refusal ends with pdfPrintOverSignal as well.
    void startPrintPdf(const PdfPrintParam &param, PageRaster *raster, PdfCropImage *cropImage);

    // Why a job with these parameters cannot print; empty when it can.
    static QString refusalOf(const PdfPrintParam &param);
    // The driver page of one row of labels, in millimetres.
    static QSizeF pageSizeMm(const PdfPrintParam &param);
    // Device pixels per millimetre with the 12 and 24 bands; 0 without printer.
    static int printerDotsPerMm(QPrinter *printer);
    static bool setPrinterPaperSize(QPrinter *printer, const PdfPrintParam &param);

signals:
    void pdfPrintOverSignal();
    // A job that could not print all its pages, with the reason; emitted
    // before pdfPrintOverSignal.
    void pdfPrintFailedSignal(const QString &reason);
    void startPdfSignal(const PdfPrintParam &param, PageRaster *raster);

public slots:
    void startPdfSlot(const PdfPrintParam &param, PageRaster *raster);

private:
    // Each answers why the job failed; empty when it printed.
    QString drivePrint(const PdfPrintParam &param, PageRaster *raster);
    QString commandPrint(const PdfPrintParam &param, PageRaster *raster);
    void drawCell(const PdfPrintParam &param, PageRaster *raster, QPainter *painter, PdfCellCursor &cursor,
                  int column);
    // Steps the cursor and fetches the cell's image; a page without image is
    // skipped for the next one of the range. Null past the range.
    QImage nextCellImage(const PdfPrintParam &param, PageRaster *raster, PdfCellCursor &cursor);
    QImage pageImage(PageRaster *raster, int index) const;
    static bool keepsPrinting();
    void finish(PageRaster *raster);

    QThread *m_thread = nullptr;
    PaperItem *m_paperItem = nullptr;
    PrintScene *m_scene = nullptr;
    PdfCropImage *m_cropImage = nullptr;
    QStringList m_imageFiles;
};
