#pragma once

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class BoundedReadDevice;
class QuaZip;
class QuaZipFile;
class XlsxXmlScanner;

// The shared strings part of an .xlsx workbook, read only as far as the cells
// read so far have asked for, plus a bounded stretch ahead: a preview of 50
// rows never reads the strings of row 20 000. The part is read through a
// package of its own on a thread of its own, so its inflating and decoding
// run beside the sheet's.
class XlsxSharedStrings
{
public:
    XlsxSharedStrings();
    ~XlsxSharedStrings();
    XlsxSharedStrings(const XlsxSharedStrings &) = delete;
    XlsxSharedStrings &operator=(const XlsxSharedStrings &) = delete;

    // Starts reading the part of the package at path; false when it cannot be opened.
    bool open(const QString &path, const QString &part, qint64 byteLimit);
    // The string at index, waiting until it is read; false past the part's
    // end, or where the part is damaged before it.
    bool at(int index, QString *text);
    // A string asked for lay past damage, or finish() met it; error() says how.
    bool hasError() const;
    QString error() const;
    int readCount() const;
    // Reads the part to its end, so its checksum is checked: for a sheet read
    // to its end, whose strings are then all known to be sound.
    void finish();

private:
    // The reading thread: strings in batches, never more than a stretch
    // beyond the furthest one asked for unless the whole part is wanted.
    void run();
    bool readNext(QString *text);
    // Room for the strings the part says it holds, within reason.
    void reserveFor(QLatin1String uniqueCount);
    void closePart();
    // Under m_mutex: what the reading thread handed over joins m_strings.
    void takeHanded();
    // Ends the reading thread and drops the package.
    void close();

    // Made by open(), then used by the reading thread alone.
    std::unique_ptr<QuaZip> m_zip;
    std::unique_ptr<QuaZipFile> m_file;
    std::unique_ptr<BoundedReadDevice> m_device;
    std::unique_ptr<XlsxXmlScanner> m_xml;
    QString m_part;
    QString m_readError; // the reading thread's own

    // The strings the sheet has taken: its own thread's alone.
    QStringList m_strings;
    // Read and not yet taken (as the first batch, the reserved list itself).
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QStringList m_handed;
    int m_wanted = 0;         // strings asked for so far
    bool m_wantAll = false;   // finish() asked for the whole part
    bool m_cancelled = false; // close() ends the reading
    bool m_done = true;       // the reading thread read its last
    QString m_error;          // why the part ended early
    bool m_errorSeen = false; // a string asked for lay past it
    std::thread m_thread;
};
