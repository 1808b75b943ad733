/*
 * A background thread reads the si entries of the shared-strings zip part and hands them over in
 * batches under m_mutex. The sheet's thread calls at(), which answers from m_strings without
 * locking or waits for more, then moves the handed batches over. open() resets everything and
 * starts the thread, finish() asks for the whole part, and close() cancels the reading and joins.
 * Read errors stay on the reading thread until it ends, when they become m_error. They count as
 * seen only when a lookup or finish() meets them.
 */
#include "XlsxSharedStrings.h"

#include "BoundedReadDevice.h"
#include "XlsxSheetReader.h"
#include "XlsxXmlScanner.h"

#include <QCoreApplication>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>
#include <pthread.h>

namespace {

// Strings read beyond the furthest asked for, so that the sheet rarely waits.
constexpr int kReadAhead = 4096;
// Strings decoded between two hand-overs to the sheet.
constexpr int kBatch = 256;
// The most list places the part's own count may reserve: a damaged count
// must not claim memory the strings never fill.
constexpr int kMostReserved = 1 << 20;

} // namespace

XlsxSharedStrings::XlsxSharedStrings() = default;

XlsxSharedStrings::~XlsxSharedStrings()
{
    close();
}

bool XlsxSharedStrings::open(const QString &path, const QString &part, qint64 byteLimit)
{
    // Joining any earlier thread first means the shared fields below are reset with no reader
    // running.
    close();
    m_strings.clear();
    m_handed.clear();
    m_error.clear();
    m_readError.clear();
    m_errorSeen = false;
    m_wanted = 0;
    m_wantAll = false;
    m_cancelled = false;
    // Stays true if opening fails, so at() then returns false instead of waiting.
    m_done = true;
    m_part = part;
    m_zip = std::make_unique<QuaZip>(path);
    if (!m_zip->open(QuaZip::mdUnzip) || !m_zip->setCurrentFile(part, QuaZip::csInsensitive)) {
        m_zip.reset();
        return false;
    }
    m_file = std::make_unique<QuaZipFile>(m_zip.get());
    if (!m_file->open(QIODevice::ReadOnly)) {
        m_file.reset();
        m_zip.reset();
        return false;
    }
    m_device = std::make_unique<BoundedReadDevice>(m_file.get(), byteLimit);
    m_xml = std::make_unique<XlsxXmlScanner>(m_device.get());
    m_done = false;
    // The thread starts only after the device and scanner it uses exist.
    m_thread = std::thread([this] { run(); });
    return true;
}

bool XlsxSharedStrings::at(int index, QString *text)
{
    if (index < 0)
        return false;
    // Most cells ask for a string the sheet already holds: no lock then.
    if (index < m_strings.size()) {
        *text = m_strings.at(index);
        return true;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    // m_wanted only grows. Asking for index 10 sets it to 11, and the reader keeps about 11 + 4096
    // strings in hand.
    m_wanted = std::max(m_wanted, index + 1);
    m_changed.notify_all();
    // Waits until the index lies within the strings taken plus those handed over, or the reader
    // has finished.
    m_changed.wait(lock, [this, index] { return index < m_strings.size() + m_handed.size() || m_done; });
    takeHanded();
    if (index < m_strings.size()) {
        *text = m_strings.at(index);
        return true;
    }
    // Only a failed lookup marks the error as seen.
    m_errorSeen = !m_error.isEmpty();
    return false;
}

void XlsxSharedStrings::takeHanded()
{
    // The first batch is swapped in whole, keeping the capacity reserveFor gave it.
    if (m_strings.isEmpty())
        m_strings.swap(m_handed);
    else
        m_strings.append(m_handed);
    m_handed.clear();
}

bool XlsxSharedStrings::hasError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errorSeen;
}

QString XlsxSharedStrings::error() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errorSeen ? m_error : QString();
}

int XlsxSharedStrings::readCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_strings.size() + m_handed.size());
}

void XlsxSharedStrings::finish()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wantAll = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_done; });
    takeHanded();
    m_errorSeen = !m_error.isEmpty();
}

void XlsxSharedStrings::run()
{
    // Names the thread "xlsx strings" so it can be recognised.
    pthread_setname_np(pthread_self(), "xlsx strings");
    QStringList batch;
    bool more = true;
    while (more) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] {
                // The window is checked only before each batch. With 4095 strings held and nothing
                // asked for, one more batch brings the count to 4351.
                return m_cancelled || m_wantAll || m_strings.size() + m_handed.size() < m_wanted + kReadAhead;
            });
            if (m_cancelled)
                break;
        }
        QString text;
        // When readNext fails, more is false, so this partial batch is handed over and the loop
        // ends.
        while (batch.size() < kBatch && (more = readNext(&text)))
            batch.append(std::move(text));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_handed.append(batch);
        batch.clear();
        m_changed.notify_all();
    }
    // The part is closed on this thread, where its checksum result is read.
    closePart();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The error is published together with m_done, under the lock, so a woken waiter sees both.
    m_error = m_readError;
    m_done = true;
    m_changed.notify_all();
}

bool XlsxSharedStrings::readNext(QString *text)
{
    while (!m_xml->atEnd()) {
        if (m_xml->readNext() != XlsxXmlScanner::StartElement)
            continue;
        // The count on sst only sizes the list.
        if (m_xml->isNamed("sst")) {
            reserveFor(m_xml->attribute("uniqueCount"));
            continue;
        }
        if (m_xml->isNamed("si")) {
            *text = XlsxSheetReader::runText(*m_xml);
            if (m_xml->hasError())
                break;
            return true;
        }
    }
    // Only the first error is kept; the device's own failure is preferred over the scanner's
    // message.
    if (m_xml->hasError() && m_readError.isEmpty()) {
        const QString failure = m_device->failure();
        m_readError = QStringLiteral("%1: %2").arg(m_part, failure.isEmpty() ? m_xml->errorString() : failure);
    }
    return false;
}

void XlsxSharedStrings::reserveFor(QLatin1String uniqueCount)
{
    bool given = false;
    // The count is parsed without copying. Text that is not a number, or a count of zero or less,
    // reserves nothing.
    const int count = QByteArray::fromRawData(uniqueCount.data(), uniqueCount.size()).toInt(&given);
    if (!given || count <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A count of 5 000 000 reserves only 1 048 576 places.
    m_handed.reserve(std::min(count, kMostReserved));
}

void XlsxSharedStrings::closePart()
{
    // The scanner and device go first, since they read from the file.
    m_xml.reset();
    m_device.reset();
    if (m_file && m_file->isOpen()) {
        // The checksum is known only for a part read to its end; a zip error after close then
        // marks the part as damaged.
        const bool readToTheEnd = m_file->atEnd();
        m_file->close();
        if (readToTheEnd && m_file->getZipError() != UNZ_OK && m_readError.isEmpty())
            m_readError = QCoreApplication::translate("XlsxSharedStrings", "%1: the part is damaged (checksum)")
                              .arg(m_part);
    }
    m_file.reset();
    if (m_zip && m_zip->isOpen())
        m_zip->close();
    m_zip.reset();
}

void XlsxSharedStrings::close()
{
    // Joinable only while a reading thread was started and not yet joined.
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_cancelled = true;
            m_changed.notify_all();
        }
        m_thread.join();
    }
    closePart();
}
