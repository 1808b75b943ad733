#pragma once

#include <QIODevice>

// Reads another device up to a number of bytes. Past the bound, or once the
// inner device fails (a damaged deflate stream), it reads nothing more and
// reports its end, so a parser over it always ends.
class BoundedReadDevice : public QIODevice
{
public:
    BoundedReadDevice(QIODevice *inner, qint64 byteLimit);

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

    bool exceeded() const { return m_exceeded; }
    bool failed() const { return m_failed; }
    // Why the reading ended early, "" when it did not.
    QString failure() const;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_inner;
    qint64 m_byteLimit;
    qint64 m_read = 0;
    bool m_exceeded = false;
    bool m_failed = false;
};
