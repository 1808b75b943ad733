#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariant>

#include <memory>

class LabelManagerView;
class PageRaster;
class PdfCropDialog;
class PdfCropImage;
class PdfPrinter;
class QWidget;

// The home page's PDF tab: the chosen PDF's pages as a paged picture list,
// cropping or splitting them with the editing dialog, and printing the pages
// or the cut pictures on the current printer.
class HomePdfPrinting : public QObject
{
    Q_OBJECT

public:
    // host parents the dialogs; view is the home page's, null while there is none.
    HomePdfPrinting(QWidget *host, const QPointer<LabelManagerView> &view);
    ~HomePdfPrinting() override;

    void selectPdfFile();
    void openPdfFile(const QString &path);
    void getImageList(const QVariant &data);
    void setPdfImgListToWeb(int isNew);
    void pdfEdit();
    void startPrintPdf(const QVariant &data);
    // The print worker goes with the page.
    void releasePrinter();

    PageRaster *pageRaster() const { return m_pageRaster.get(); }
    PdfCropImage *cropImage() const { return m_cropImage; }
    PdfCropDialog *cropDialog() const { return m_cropDialog; }
    PdfPrinter *pdfPrinter() const { return m_pdfPrinter; }

private:
    void showPdfCropDialog();
    // Sets the crop job up and tells the page it runs; false without a job.
    bool prepareCropJob(int mode, bool keepRatio, QRectF rect, float scale);
    void startPdfCrop(bool keepRatio, QRectF rect, float scale);
    void startPdfSplit(bool keepRatio, int rows, int columns, QRectF rect, float scale);
    void pdfCropFinished();

    QWidget *m_host;
    const QPointer<LabelManagerView> &m_view;
    std::unique_ptr<PageRaster> m_pageRaster;
    int m_pdfPageNo = 1;
    int m_pdfPageSize = 5;
    PdfPrinter *m_pdfPrinter = nullptr;
    PdfCropDialog *m_cropDialog = nullptr;
    PdfCropImage *m_cropImage = nullptr;
};
