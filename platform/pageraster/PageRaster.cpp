#include "PageRaster.h"

#include <poppler-qt5.h>

#include <QFileInfo>
#include <QMutexLocker>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kPointsPerInch = 72.0;
// Far above any page a label tool meets; keeps a damaged page size or a wild
// zoom from asking for gigabytes.
constexpr double kMaxSide = 20000.0;

bool usableZoom(float zoom)
{
    return std::isfinite(zoom) && zoom > 0.0f;
}

int scaledSide(double zoomOneSide, float zoom)
{
    const double side = zoomOneSide * double(zoom);
    if (!std::isfinite(side) || side < 1.0 || side > kMaxSide)
        return 0;
    return int(std::lround(side));
}

} // namespace

PageRaster::PageRaster() = default;
PageRaster::~PageRaster() = default;

int PageRaster::setPdfFile(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_document.reset();
    const QFileInfo info(path);
    // Only a regular file: a FIFO or device would block poppler's read.
    if (!info.isFile())
        return Failed;
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path));
    if (!document)
        return Failed;
    if (document->isLocked())
        return Locked;
    if (document->numPages() < 1)
        return Failed;
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    m_document = std::move(document);
    return Ok;
}

void PageRaster::setZoom(float zoom)
{
    QMutexLocker lock(&m_mutex);
    if (usableZoom(zoom))
        m_zoom = zoom;
}

float PageRaster::zoom() const
{
    QMutexLocker lock(&m_mutex);
    return m_zoom;
}

int PageRaster::getPageCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_document ? m_document->numPages() : 0;
}

QImage PageRaster::getImage(int index)
{
    QMutexLocker lock(&m_mutex);
    return renderPage(index, m_zoom);
}

QImage PageRaster::getImage(int index, float zoom)
{
    QMutexLocker lock(&m_mutex);
    return usableZoom(zoom) ? renderPage(index, zoom) : QImage();
}

QImage PageRaster::renderPage(int index, float zoom) const
{
    if (!m_document || index < 0 || index >= m_document->numPages())
        return QImage();
    std::unique_ptr<Poppler::Page> page(m_document->page(index));
    if (!page)
        return QImage();
    // The zoom-1 size is the page's size in whole points; every zoom scales
    // that, so sizes at different zooms keep exact ratios.
    const QSizeF points = page->pageSizeF();
    const int width = scaledSide(std::round(points.width()), zoom);
    const int height = scaledSide(std::round(points.height()), zoom);
    if (width == 0 || height == 0)
        return QImage();
    const double xDpi = kPointsPerInch * width / std::round(points.width());
    const double yDpi = kPointsPerInch * height / std::round(points.height());
    const QImage rendered = page->renderToImage(xDpi, yDpi, 0, 0, width, height);
    if (rendered.isNull())
        return QImage();
    // Poppler leaves pixels past a fractional page edge unset: compose over
    // white so every image is exactly width x height of paper.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, rendered);
    painter.end();
    return image;
}
