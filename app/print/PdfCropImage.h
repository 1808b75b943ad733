#pragma once

#include <QMutex>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <atomic>

class PageRaster;
class QImage;
class QThread;

// Turns every page of the open PDF document into PNG files on a worker thread:
// each page cut to the chosen rectangle (crop, mode 1) or into a grid of tiles
// (split, mode 2). The label-manager page then lists and prints these files in
// place of the pages. The object moves to its own thread on the first start,
// so it is made without a parent and deleted by its owner.
class PdfCropImage : public QObject
{
    Q_OBJECT

public:
    enum Mode { NoJob = 0, Crop = 1, Split = 2 };

    explicit PdfCropImage(QObject *parent = nullptr);
    ~PdfCropImage() override;

    void setMode(int mode);
    int getMode() const;
    void setCutting(bool cutting);
    void setCropRect(const QRectF &rect, float scale);
    void setSplitNumber(int rowCount, int columnCount);
    QStringList getImageFiles() const;

    void startPdfCropImage(PageRaster *raster);
    void stopPdfCropImage();

    void cuttingPdfImage(PageRaster *raster);
    void splitPdfImage(PageRaster *raster);
    void clearImageFiles();

    // "<temporary folder>/Tessra/": this worker's alone, emptied by every job.
    static QString outputFolder();

signals:
    void cropImageOverSignal();
    void startCropImageSignal(PageRaster *raster);

public slots:
    void startCropImageSlot(PageRaster *raster);

private:
    bool openJob(PageRaster *raster);
    void closeJob(const QStringList &files);
    QRect regionOfRect() const;
    bool saveImage(const QImage &image, const QString &path, QStringList &files) const;
    void endThread();

    QThread *m_thread = nullptr;
    std::atomic<bool> m_stop{false};
    bool m_cutting = false;
    // Read by the PDF print worker while the GUI thread owns it.
    std::atomic<int> m_mode{NoJob};
    QRectF m_cropRect;
    float m_scale = 1.0f;
    int m_rowCount = 1;
    int m_columnCount = 1;
    QStringList m_imageFiles;
    mutable QMutex m_mutex;
};
