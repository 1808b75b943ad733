#pragma once

#include "OptionConfig.h"

#include <QSize>
#include <QVariant>
#include <QWidget>

#include <memory>

class PageRaster;
class PdfCropDialog;
class PdfCropImage;
class PdfPrinter;
class QVBoxLayout;

// The label manager's home page in the host window's first tab. Here: the
// page's frame, the calls the host window makes and the PDF tools (open,
// page list, editing dialog, crop and split, printing); the page itself is
// not shown yet, so its events leave through webEventSignal.
class LabelManager : public QWidget
{
    Q_OBJECT

public:
    explicit LabelManager(QWidget *parent = nullptr);
    ~LabelManager() override;

    void hostResized(const QSize &hostSize);
    void hostMoved() {}
    void refreshRecentFiles() {}
    bool isCloudReady() const { return true; }
    void loginSucceed() {}
    void logoutSucceed() {}
    void networkStateChanged(bool) {}
    void showBannerNotice() {}
    void openMyMessage() {}
    QWidget *innerWidget() const { return m_inner; }
    int bottomMargin() const;

    // Opens the document the user chose; the page hears "parsePdfing", then
    // the first page of the list or {"error": 3} (locked) / {"error": 1}.
    void openPdfFile(const QString &path);
    // Sends one page of the list ("setImageList"): the crop worker's files
    // while it has a mode, else the document's pages at zoom 2.
    void setPdfImgListToWeb(int isNew);
    PageRaster *pageRaster() const { return m_pageRaster.get(); }
    PdfCropImage *cropImage() const { return m_cropImage; }
    PdfCropDialog *cropDialog() const { return m_cropDialog; }
    PdfPrinter *pdfPrinter() const { return m_pdfPrinter; }

signals:
    void tipOpenSignal();
    void openFileIndexSignal(const QString &fileName);
    void quicklyCreateSignal(const QVariant &parameters);
    // An event for the web page: its name and value.
    void webEventSignal(const QString &name, const QVariant &value);

public slots:
    void optionChangeSlot(const OptionConfig &oldOption, const OptionConfig &newOption);
    void updateMyCloudDataSlot() {}
    void selectPdfFileSlot();
    void getImageListSlot(const QVariantMap &data);
    void pdfEditSlot();
    void startPrintPdfSlot(const QVariantMap &data);

private:
    void showPdfCropDialog();
    void startPdfCrop(bool keepRatio, QRectF rect, float scale);
    void startPdfSplit(bool keepRatio, int rows, int columns, QRectF rect, float scale);
    void pdfCropFinished();
    void sendToWeb(const QString &name, const QVariant &value = QVariant());

    std::unique_ptr<PageRaster> m_pageRaster;
    PdfCropImage *m_cropImage = nullptr;
    PdfCropDialog *m_cropDialog = nullptr;
    PdfPrinter *m_pdfPrinter = nullptr;
    int m_pdfPageNo = 1;
    int m_pdfPageSize = 5;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_inner = nullptr;
};
