#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

// The decoded pictures of every image item in the process, by file path and by
// Base64 text, so that painting never decodes. Items of the design, print and
// export threads share it; entries are only ever added.
class ImageCache
{
public:
    static ImageCache &instance();

    QImage byPath(const QString &path) const;
    QImage byBase64(const QByteArray &base64) const;
    bool hasPath(const QString &path) const;
    bool hasBase64(const QByteArray &base64) const;
    // An entry already present stays as it is.
    void addPath(const QString &path, const QImage &picture);
    void addBase64(const QByteArray &base64, const QImage &picture);

private:
    ImageCache() = default;

    mutable QMutex m_mutex;
    QHash<QString, QImage> m_byPath;
    QHash<QByteArray, QImage> m_byBase64;
};
