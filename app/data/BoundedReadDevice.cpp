/*
 * Wraps an inner device and hands out its bytes through QIODevice's buffer until the limit is
 * passed or the inner read fails. Both states latch and end the stream.
 */
#include "BoundedReadDevice.h"

#include <QCoreApplication>

BoundedReadDevice::BoundedReadDevice(QIODevice *inner, qint64 byteLimit)
    : m_inner(inner), m_byteLimit(byteLimit)
{
    open(QIODevice::ReadOnly);
}

bool BoundedReadDevice::atEnd() const
{
    return m_exceeded || m_failed || (QIODevice::bytesAvailable() == 0 && m_inner->atEnd());
}

qint64 BoundedReadDevice::bytesAvailable() const
{
    if (m_exceeded || m_failed)
        return QIODevice::bytesAvailable();
    return QIODevice::bytesAvailable() + m_inner->bytesAvailable();
}

qint64 BoundedReadDevice::readData(char *data, qint64 maxSize)
{
    if (m_exceeded || m_failed)
        return -1;
    // One byte more than remains is asked for, so an overflow shows. With a limit of 10 and 10
    // bytes already read, wanted is 1; if that byte arrives, m_read becomes 11 and the device is
    // exceeded.
    const qint64 wanted = std::min(maxSize, m_byteLimit - m_read + 1);
    const qint64 got = m_inner->read(data, wanted);
    if (got < 0) {
        m_failed = true;
        return -1;
    }
    m_read += got;
    if (m_read > m_byteLimit) {
        m_exceeded = true;
        return -1;
    }
    return got;
}

QString BoundedReadDevice::failure() const
{
    if (m_exceeded)
        return QCoreApplication::translate("BoundedReadDevice", "a part is larger than %1 MB uncompressed")
            .arg(m_byteLimit >> 20);
    if (m_failed)
        return QCoreApplication::translate("BoundedReadDevice", "a part is damaged (%1)")
            .arg(m_inner->errorString());
    return QString();
}
