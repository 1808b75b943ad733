/*
 * Renders every page of a PageRaster at three times its size on a dedicated QThread and saves the
 * pages as PNG files in a temporary folder. In Crop mode each page is saved whole or cut to the
 * crop rectangle; in Split mode each page is cut into a grid of tiles. startPdfCropImage moves the
 * object onto its thread on the first call, starts the thread and posts a queued start; the slot
 * runs the job, quits the thread's loop and emits cropImageOverSignal unless m_stop was set.
 * m_stop is checked between pages, and the finished list of files is published under m_mutex for
 * readers on other threads.
 */
#include "PdfCropImage.h"

#include "Log.h"
#include "NumberGuard.h"
#include "PageRaster.h"
#include "PathHelpers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QImage>
#include <QMutexLocker>
#include <QThread>

namespace {

// Pages are rendered at this zoom, and regionOfRect multiplies the crop rectangle by it together
// with the dialog's scale.
constexpr float kJobZoom = 3.0f;

QString cropFileName(int page)
{
    // Page 12 gives "000012.png", so names sort in page order.
    return QStringLiteral("%1.png").arg(page, 6, 10, QLatin1Char('0'));
}

QString splitFileName(int page, int row, int column)
{
    // Rows and columns are padded with spaces, not zeros: page 12, row 1, column 3 gives "000012_
    // 1_ 3.png".
    return QStringLiteral("%1_").arg(page, 6, 10, QLatin1Char('0'))
           + QStringLiteral("%1_%2.png").arg(row, 2, 10, QLatin1Char(' ')).arg(column, 2, 10, QLatin1Char(' '));
}

} // namespace

PdfCropImage::PdfCropImage(QObject *parent) : QObject(parent)
{
    // Registration lets a PageRaster pointer travel through the queued start connection.
    qRegisterMetaType<PageRaster *>("PageRaster*");
}

PdfCropImage::~PdfCropImage()
{
    LOG_TRACE("in");
    // A job still running ends before its next page and signals nothing.
    m_stop = true;
    endThread();
    delete m_thread;
    LOG_TRACE("out");
}

void PdfCropImage::setMode(int mode)
{
    m_mode = mode;
}

int PdfCropImage::getMode() const
{
    return m_mode;
}

void PdfCropImage::setCutting(bool cutting)
{
    m_cutting = cutting;
}

void PdfCropImage::setCropRect(const QRectF &rect, float scale)
{
    m_cropRect = rect;
    m_scale = scale;
}

void PdfCropImage::setSplitNumber(int rowCount, int columnCount)
{
    LOG_TRACE("rowCount = %d, columnCount = %d", rowCount, columnCount);
    // A count of zero or less is ignored, so the divisions in splitPdfImage keep the last accepted
    // counts.
    if (rowCount > 0 && columnCount > 0) {
        m_rowCount = rowCount;
        m_columnCount = columnCount;
    }
}

QStringList PdfCropImage::getImageFiles() const
{
    QMutexLocker lock(&m_mutex);
    return m_imageFiles;
}

QString PdfCropImage::outputFolder()
{
    return tempLocation() + QStringLiteral("/Tessra/");
}

void PdfCropImage::startPdfCropImage(PageRaster *raster)
{
    // Only on the first call: the queued connection is made and the object moves onto the new
    // thread, so from then on its slots run there.
    if (!m_thread) {
        m_thread = new QThread;
        connect(this, SIGNAL(startCropImageSignal(PageRaster *)), this, SLOT(startCropImageSlot(PageRaster *)),
                Qt::QueuedConnection);
        moveToThread(m_thread);
    }
    // A job still running or winding down ends first: a start posted into a
    // loop that is quitting would wait for the next job to run.
    if (m_thread->isRunning()) {
        m_stop = true;
        endThread();
    }
    qDebug() << "======================= startPdfCropImage" << QThread::currentThreadId();
    LOG_TRACE("%s", "");
    m_stop = false;
    // The thread is started before the start is posted, and the queued slot runs in that thread's
    // event loop.
    m_thread->start(QThread::HighestPriority);
    emit startCropImageSignal(raster);
}

void PdfCropImage::stopPdfCropImage()
{
    m_stop = true;
    endThread();
}

void PdfCropImage::endThread()
{
    if (m_thread && m_thread->isRunning()) {
        // quit ends the loop and wait blocks until the thread has finished, including any page
        // being rendered.
        m_thread->quit();
        m_thread->wait();
        m_thread->exit(0);
    }
    // A start that the stopped loop never ran must not run with the next one.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

void PdfCropImage::startCropImageSlot(PageRaster *raster)
{
    qDebug() << "======================= startCropImageSlot" << QThread::currentThreadId();
    if (raster) {
        if (m_mode == Crop)
            cuttingPdfImage(raster);
        else if (m_mode == Split)
            splitPdfImage(raster);
    }
    // Quitting here makes the thread stop as soon as this job returns, so each job runs on a
    // freshly started thread.
    QThread::currentThread()->quit();
    if (m_stop)
        return;
    LOG_TRACE("finished.");
    emit cropImageOverSignal();
}

void PdfCropImage::clearImageFiles()
{
    // removeRecursively deletes links themselves, never what they point at.
    const bool removed = QDir(outputFolder()).removeRecursively();
    LOG_TRACE("%d", removed ? 1 : 0);
}

bool PdfCropImage::openJob(PageRaster *raster)
{
    if (!raster) {
        LOG_ERROR("nullptr == reader");
        return false;
    }
    // The previous job's files are deleted before any page is rendered; getImageFiles keeps
    // returning the previous list until closeJob replaces it.
    clearImageFiles();
    createDirPath(outputFolder(), '/');
    return true;
}

void PdfCropImage::closeJob(const QStringList &files)
{
    QMutexLocker lock(&m_mutex);
    m_imageFiles = files;
}

// For example, the rectangle (10, 20, 100, 50) with scale 0.5 gives a zoom of 1.5 and the region
// (15, 30, 150, 75).
QRect PdfCropImage::regionOfRect() const
{
    const float zoom = m_scale * kJobZoom;
    const auto scaled = [zoom](double value) { return NumberGuard::truncated(double(zoom) * value); };
    return QRect(scaled(m_cropRect.x()), scaled(m_cropRect.y()), scaled(m_cropRect.width()),
                 scaled(m_cropRect.height()));
}

// Only files really written are listed: printing and the page list read them.
bool PdfCropImage::saveImage(const QImage &image, const QString &path, QStringList &files) const
{
    if (image.isNull() || !image.save(path, "PNG"))
        return false;
    files.append(path);
    return true;
}

void PdfCropImage::cuttingPdfImage(PageRaster *raster)
{
    if (!openJob(raster))
        return;
    const int pageCount = raster->getPageCount();
    const QRect region = regionOfRect();
    if (m_cutting) {
        LOG_TRACE("cutting. pageCount = %d, zoom = %f, x = %d, y = %d, w = %d, h = %d", pageCount,
                  double(m_scale * kJobZoom), region.x(), region.y(), region.width(), region.height());
    } else {
        LOG_TRACE("No cutting. pageCount = %d", pageCount);
    }
    QStringList files;
    // A page that does not render is skipped, but names keep the page index, so such a page leaves
    // a gap in the numbering. A stop ends the loop between pages, and the files written so far are
    // still published.
    for (int page = 0; page < pageCount && !m_stop; ++page) {
        const QImage image = raster->getImage(page, kJobZoom);
        if (image.isNull()) {
            LOG_ERROR("image.isNull(), i = %d", page);
            continue;
        }
        const QString path = outputFolder() + cropFileName(page);
        if (!saveImage(m_cutting ? image.copy(region) : image, path, files))
            LOG_ERROR("not saved: %s", qUtf8Printable(path));
    }
    closeJob(files);
}

void PdfCropImage::splitPdfImage(PageRaster *raster)
{
    if (!openJob(raster))
        return;
    QRect region = regionOfRect();
    if (!m_cutting) {
        // The whole first page is the region of every page; a first page that
        // does not render ends the job rather than retrying it for ever.
        const QImage first = raster->getImage(0, kJobZoom);
        if (first.isNull()) {
            LOG_ERROR("image.isNull()");
            closeJob({});
            return;
        }
        region = QRect(0, 0, first.width(), first.height());
    }
    // Integer division drops the remainder: a region 1000 pixels wide split into 3 columns gives
    // tiles 333 wide, and the last pixel column is in no tile.
    const int tileHeight = region.height() / m_rowCount;
    const int tileWidth = region.width() / m_columnCount;
    const int pageCount = raster->getPageCount();
    QStringList files;
    for (int page = 0; page < pageCount && !m_stop; ++page) {
        const QImage image = raster->getImage(page, kJobZoom);
        if (image.isNull()) {
            LOG_ERROR("image.isNull(), i = %d", page);
            continue;
        }
        for (int row = 0; row < m_rowCount; ++row) {
            for (int column = 0; column < m_columnCount; ++column) {
                // Tiles are taken from the region's corner; with region x at 0 and tiles 333 wide,
                // column 2 starts at x 666.
                const QImage tile = image.copy(region.x() + column * tileWidth, region.y() + row * tileHeight,
                                               tileWidth, tileHeight);
                // Rows and columns in the file name count from 1.
                const QString path = outputFolder() + splitFileName(page, row + 1, column + 1);
                if (!saveImage(tile, path, files))
                    LOG_ERROR("saveSubImage.isNull(), i = %d, row = %d, column = %d", page, row, column);
            }
        }
    }
    // Publishes the list under m_mutex, so getImageFiles on another thread sees either the old
    // list or the complete new one.
    closeJob(files);
}
