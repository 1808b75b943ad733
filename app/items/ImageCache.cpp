/*
 * Keeps one process-wide pair of picture tables, one keyed by file path and one by Base64 text,
 * and takes each access under one mutex.
 */
#include "ImageCache.h"

ImageCache &ImageCache::instance()
{
    // A function-local static, built on the first call.
    static ImageCache cache;
    return cache;
}

QImage ImageCache::byPath(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    return m_byPath.value(path);
}

QImage ImageCache::byBase64(const QByteArray &base64) const
{
    QMutexLocker lock(&m_mutex);
    return m_byBase64.value(base64);
}

bool ImageCache::hasPath(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    return m_byPath.contains(path);
}

bool ImageCache::hasBase64(const QByteArray &base64) const
{
    QMutexLocker lock(&m_mutex);
    return m_byBase64.contains(base64);
}

void ImageCache::addPath(const QString &path, const QImage &picture)
{
    QMutexLocker lock(&m_mutex);
    // The check and the insert happen under one lock, so the first picture stored for a key stays.
    if (!m_byPath.contains(path))
        m_byPath.insert(path, picture);
}

void ImageCache::addBase64(const QByteArray &base64, const QImage &picture)
{
    QMutexLocker lock(&m_mutex);
    if (!m_byBase64.contains(base64))
        m_byBase64.insert(base64, picture);
}
