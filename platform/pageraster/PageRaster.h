#pragma once

#include <QImage>
#include <QMutex>
#include <QString>
#include <memory>

namespace Poppler {
class Document;
}

// The pages of one PDF file as images. Zoom 1 renders at 72 dpi (one pixel a
// point); the size at zoom z is z times the zoom-1 size, rounded once, so a
// zoom-3 image is exactly three times a zoom-1 image whatever the page's size
// in points. The GUI thread and the PDF workers share one instance: every call
// runs under the instance's lock, and getImage(index, zoom) renders at a zoom
// of its own in the same locked step, leaving the shared zoom alone.
class PageRaster
{
public:
    enum Result { Ok = 0, Failed = -1, Locked = -2 };

    PageRaster();
    virtual ~PageRaster();
    PageRaster(const PageRaster &) = delete;
    PageRaster &operator=(const PageRaster &) = delete;

    int setPdfFile(const QString &path);
    void setZoom(float zoom);
    float zoom() const;
    virtual int getPageCount() const;
    QImage getImage(int index);
    virtual QImage getImage(int index, float zoom);

private:
    QImage renderPage(int index, float zoom) const;

    mutable QMutex m_mutex;
    std::unique_ptr<Poppler::Document> m_document;
    float m_zoom = 1.0f;
};
