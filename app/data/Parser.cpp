/*
 * Keeps one data file's read results and the settings a read uses, all behind one non-recursive
 * mutex, for derived parsers to fill. A preview read stores its result through setTempData. A full
 * read runs on the worker and ends in finishFullRead, which moves its ParsedData into m_data
 * whole. Before a read, updateHiddenFile copies the file into a temporary folder and readSettings
 * takes a snapshot, so the read works on its own copy and its own settings. startWorker and
 * stopWorker bracket the worker thread, and switchFirstRow can switch the first-row flag on data
 * that is already stored.
 */
#include "Parser.h"

#include "Log.h"
#include "PathHelpers.h"
#include "WorkThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryFile>

namespace {

// Shared by every parser so each constructor takes a different serial. It is atomic so parsers
// built on different threads still get distinct values.
std::atomic<quint64> nextSerial{1};

// The copy moves 1 MiB at a time, so a large file is never loaded whole.
constexpr qint64 copyChunk = 1 << 20;

// Returns false at the first short write. A read error also yields an empty chunk and ends the
// loop, so the final error check tells a clean end of file from a failed read.
bool copyBytes(QFile &from, QFile &to)
{
    QByteArray chunk;
    while (!(chunk = from.read(copyChunk)).isEmpty()) {
        if (to.write(chunk) != chunk.size())
            return false;
    }
    return from.error() == QFile::NoError;
}

} // namespace

// Example: firstLine {"Name", "", "Age"} with flag 1 gives {"Name", "$$Field$$2", "Age"}, and with
// flag 0 gives $$Field$$1 to $$Field$$3. An empty firstLine appends nothing and leaves out as it
// was.
void buildFieldNames(const QStringList &firstLine, int flag, QStringList &out)
{
    if (!firstLine.isEmpty())
        out.clear();
    for (int i = 0; i < firstLine.size(); ++i) {
        const QString &cell = firstLine.at(i);
        out.append(flag == 1 && !cell.isEmpty() ? cell : QStringLiteral("$$Field$$%1").arg(i + 1));
    }
}

Parser::Parser() : m_readThread(new WorkThread), m_serial(nextSerial++)
{
    m_readThread->setParser(this);
}

Parser::~Parser()
{
    // The worker is stopped and waited for before the working copy is deleted, so the copy is not
    // removed under a running read.
    stopWorker();
    deleteTempFile();
}

bool Parser::exists() const
{
    return QFileInfo(getPath()).isFile();
}

void Parser::clearTempData()
{
    QMutexLocker locker(&m_mutex);
    // Resets to a default ParsedData, so counts return to zero and cutAtLimit to false.
    m_tempData = ParsedData();
}

QMap<QString, QStringList> Parser::getTempMapColumnData() const
{
    QMutexLocker locker(&m_mutex);
    return m_tempData.columns;
}

QStringList Parser::getTempFirstLineData() const
{
    QMutexLocker locker(&m_mutex);
    return m_tempData.firstLine;
}

QStringList Parser::getTempFieldNameList() const
{
    QMutexLocker locker(&m_mutex);
    return m_tempData.fieldNames;
}

QStringList Parser::getSheetList() const
{
    QMutexLocker locker(&m_mutex);
    return m_sheetList;
}

int Parser::stop()
{
    stopWorker();
    return 0;
}

void Parser::clearData()
{
    QMutexLocker locker(&m_mutex);
    // Only the columns, names and first line are cleared. The counts, cutAtLimit and the sheet
    // list keep their values.
    m_data.columns.clear();
    m_data.fieldNames.clear();
    m_data.firstLine.clear();
}

void Parser::setCallback(ParseFinishedCallback callback)
{
    // A null callback is ignored, so a set callback cannot be cleared through this call.
    if (!callback)
        return;
    QMutexLocker locker(&m_mutex);
    m_callback = callback;
}

void Parser::deleteTempFile()
{
    QString copy;
    {
        QMutexLocker locker(&m_mutex);
        // The path is swapped out under the lock and the file removed outside it. A second call
        // finds an empty path and does nothing.
        copy.swap(m_hiddenFilePath);
    }
    removeWorkingCopy(copy);
}

void Parser::removeWorkingCopy(const QString &copy) const
{
    if (copy.isEmpty())
        return;
    if (!QFile::remove(copy))
        LOG_ERROR("remove file %s.", copy.toUtf8().constData());
}

void Parser::setFormat(int format)
{
    QMutexLocker locker(&m_mutex);
    m_format = format;
}

int Parser::getFormat() const
{
    QMutexLocker locker(&m_mutex);
    return m_format;
}

void Parser::setFileType(int type)
{
    QMutexLocker locker(&m_mutex);
    m_fileType = type;
}

int Parser::getFileType() const
{
    QMutexLocker locker(&m_mutex);
    return m_fileType;
}

void Parser::setPath(const QString &path)
{
    QMutexLocker locker(&m_mutex);
    m_path = path;
}

QString Parser::getPath() const
{
    QMutexLocker locker(&m_mutex);
    return m_path;
}

QString Parser::getHiddenFilePath() const
{
    QMutexLocker locker(&m_mutex);
    return m_hiddenFilePath;
}

bool Parser::updateHiddenFile()
{
    // A copy left by an earlier read that could not delete it goes first.
    deleteTempFile();
    setLastError(QString());
    // getPath locks the mutex itself, and QMutex is not recursive. It must therefore run before
    // the locker below, and the file copy runs without holding the lock.
    const QString copy = getTempPathHiddenFile(getPath());
    QMutexLocker locker(&m_mutex);
    m_hiddenFilePath = copy;
    return !copy.isEmpty();
}

QMap<QString, QStringList> Parser::getMapColumnData() const
{
    QMutexLocker locker(&m_mutex);
    return m_data.columns.isEmpty() ? m_tempData.columns : m_data.columns;
}

QStringList Parser::getFieldNameList() const
{
    QMutexLocker locker(&m_mutex);
    return m_data.fieldNames;
}

QStringList Parser::getFirstLineData() const
{
    QMutexLocker locker(&m_mutex);
    return m_data.firstLine;
}

int Parser::getRecordCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_data.recordCount;
}

int Parser::getColumnCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_data.columnCount;
}

bool Parser::isCutAtLimit() const
{
    QMutexLocker locker(&m_mutex);
    return m_data.cutAtLimit;
}

bool Parser::isTempCutAtLimit() const
{
    QMutexLocker locker(&m_mutex);
    return m_tempData.cutAtLimit;
}

QString Parser::lastError() const
{
    QMutexLocker locker(&m_mutex);
    return m_lastError;
}

void Parser::setLastError(const QString &reason)
{
    QMutexLocker locker(&m_mutex);
    m_lastError = reason;
    // An empty reason clears the error without logging. m_path is read directly because the lock
    // is already held.
    if (!reason.isEmpty())
        LOG_ERROR("%s: %s", m_path.toUtf8().constData(), reason.toUtf8().constData());
}

void Parser::setFirstRowIsField(int flag)
{
    QMutexLocker locker(&m_mutex);
    // switchFirstRow runs before the new flag is stored, since it needs the old flag to tell
    // whether the first line moves.
    switchFirstRow(m_data, m_firstRowIsField, flag);
    m_firstRowIsField = flag;
}

int Parser::getFirstRowIsField() const
{
    QMutexLocker locker(&m_mutex);
    return m_firstRowIsField;
}

void Parser::setTempFirstRowIsField(int flag)
{
    QMutexLocker locker(&m_mutex);
    switchFirstRow(m_tempData, m_tempFirstRowIsField, flag);
    m_tempFirstRowIsField = flag;
}

void Parser::setParsedData(ParsedData data)
{
    QMutexLocker locker(&m_mutex);
    m_data = std::move(data);
}

// The field names are rebuilt every time, but the columns change only when the flag crosses
// between zero and non-zero. Switching from 1 to 2 only renames. Turning the flag on drops each
// non-empty column's first value and the record count by one. Turning it off puts firstLine[n-1]
// back at the front of column "n", so column "3" regains firstLine[2], and adds one record. Keys
// that are not numbers, or that lie past the line, are left alone.
void Parser::switchFirstRow(ParsedData &data, int fromFlag, int toFlag)
{
    buildFieldNames(data.firstLine, toFlag, data.fieldNames);
    if ((fromFlag != 0) == (toFlag != 0))
        return;
    bool changed = false;
    if (toFlag != 0) {
        for (QStringList &column : data.columns) {
            if (!column.isEmpty()) {
                column.removeFirst();
                changed = true;
            }
        }
        if (changed && data.recordCount > 0)
            --data.recordCount;
        return;
    }
    for (auto column = data.columns.begin(); column != data.columns.end(); ++column) {
        bool isNumber = false;
        const int n = column.key().toInt(&isNumber);
        if (isNumber && n >= 1 && n <= data.firstLine.size()) {
            column->prepend(data.firstLine.at(n - 1));
            changed = true;
        }
    }
    if (changed)
        ++data.recordCount;
}

QString Parser::getTempPathHiddenFile(const QString &path)
{
    const QString folder = tempLocation();
    bool copied = false;
    QString target;
    // Without a temporary folder, or when the path is not a regular file, no copy is tried and ""
    // is returned.
    if (!folder.isEmpty() && QFileInfo(path).isFile()) {
        // A name of our own in a folder of our own: nothing else can lie there.
        QTemporaryFile file(QDir(folder).filePath(QStringLiteral("copy-XXXXXX.") + suffixOfPath(path)));
        // Without this, QTemporaryFile would delete the file when it goes out of scope. Here the
        // file is kept as the working copy.
        file.setAutoRemove(false);
        if (file.open()) {
            target = file.fileName();
            // The file is closed so that copyHiddenFile can reopen it by name with truncation.
            file.close();
            copied = copyHiddenFile(path, target);
            // A partial copy is removed so that it does not stay in the folder.
            if (!copied)
                QFile::remove(target);
        }
    }
    LOG_TRACE("%d", copied ? 1 : 0);
    if (!copied) {
        LOG_TRACE("copy file fail.");
        return QString();
    }
    return target;
}

bool Parser::copyHiddenFile(const QString &source, const QString &target)
{
    QFile from(source);
    QFile to(target);
    bool copied = from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  copyBytes(from, to);
    // Closing flushes buffered bytes, so the size check below sees everything that was written.
    to.close();
    // Comparing the sizes is a last check that the whole file arrived.
    copied = copied && QFileInfo(target).size() == QFileInfo(source).size();
    LOG_TRACE("%d, %s", copied ? 1 : 0, target.toUtf8().constData());
    return copied;
}

Parser::ReadSettings Parser::readSettings() const
{
    QMutexLocker locker(&m_mutex);
    // Taken once under the lock, so setters called while the read runs do not change what it uses.
    ReadSettings settings;
    settings.path = m_path;
    settings.workingCopy = m_hiddenFilePath;
    settings.spliter = m_spliter;
    settings.fileType = m_fileType;
    settings.firstRowIsField = m_firstRowIsField;
    settings.format = m_format;
    settings.sheetIndex = m_sheetIndex;
    return settings;
}

void Parser::setSheetIndexValue(int sheet)
{
    QMutexLocker locker(&m_mutex);
    m_sheetIndex = sheet;
}

int Parser::sheetIndexValue() const
{
    QMutexLocker locker(&m_mutex);
    return m_sheetIndex;
}

void Parser::setSpliterValue(const QString &spliter)
{
    QMutexLocker locker(&m_mutex);
    m_spliter = spliter;
}

QString Parser::spliterValue() const
{
    QMutexLocker locker(&m_mutex);
    return m_spliter;
}

int Parser::startWorker()
{
    if (!m_readThread)
        return -1;
    // A worker past its read but not yet ended would ignore the start.
    if (!m_parsing)
        m_readThread->wait();
    // The stop flag is cleared before the start, so a stop request left from the last read does
    // not end the new one.
    m_stopRequested = false;
    m_parsing = true;
    m_readThread->start(QThread::InheritPriority);
    return 0;
}

void Parser::stopWorker()
{
    if (!m_readThread)
        return;
    // The flag is raised before waiting so a read that checks stopRequested can end early. The
    // wait blocks until the thread has ended.
    m_stopRequested = true;
    m_readThread->wait();
    // Parsing is marked over only after the worker has really ended.
    m_parsing = false;
}

void Parser::finishFullRead(ParsedData data, int builtWithFlag)
{
    QString path;
    bool cut = false;
    {
        QMutexLocker locker(&m_mutex);
        // The first-row flag may have been switched while the read ran.
        switchFirstRow(data, builtWithFlag, m_firstRowIsField);
        // Copied out before the move below empties data.
        cut = data.cutAtLimit;
        m_sheetList = data.sheetList;
        m_data = std::move(data);
        path = m_path;
    }
    // Logged after the lock is released.
    if (cut)
        LOG_TRACE("only the first %d lines of %s were read", fullReadLimit, path.toUtf8().constData());
}

void Parser::notifyFinished()
{
    ParseFinishedCallback callback = nullptr;
    QString path;
    {
        QMutexLocker locker(&m_mutex);
        callback = m_callback;
        path = m_path;
    }
    // The callback runs without the lock, so it may call the locking getters without deadlocking.
    if (callback && !m_stopRequested)
        callback(this, path);
}

void Parser::setTempData(ParsedData data, int builtWithFlag)
{
    QMutexLocker locker(&m_mutex);
    m_sheetList = data.sheetList;
    m_tempData = std::move(data);
    // Records the flag the preview was built with, so a later setTempFirstRowIsField knows which
    // state it switches from.
    m_tempFirstRowIsField = builtWithFlag;
}

void Parser::setSheetList(const QStringList &sheets)
{
    QMutexLocker locker(&m_mutex);
    m_sheetList = sheets;
}

void Parser::fillRecords(ParsedData &data, const QList<QStringList> &rows, int columnCount, int flag)
{
    // Wraps the list as an index-to-row function for the general overload.
    fillRecords(
        data, int(rows.size()), [&rows](int r) { return rows.at(r); }, columnCount, flag);
}

void Parser::fillRecords(ParsedData &data, int rowCount, const std::function<QStringList(int)> &rowAt,
                         int columnCount, int flag)
{
    data.columnCount = columnCount;
    // The first line is cut to columnCount cells and padded with empty strings up to that count.
    // With no rows it stays empty.
    data.firstLine = rowCount == 0 ? QStringList() : rowAt(0).mid(0, columnCount);
    while (rowCount > 0 && data.firstLine.size() < columnCount)
        data.firstLine.append(QString());
    data.fieldNames.clear();
    buildFieldNames(data.firstLine, flag, data.fieldNames);
    // With a non-zero flag, row 0 is the header and not a record. For example, 5 rows with flag 1
    // give recordCount 4, filled from rows 1 to 4.
    const int start = flag != 0 ? 1 : 0;
    data.recordCount = std::max(0, rowCount - start);
    QVector<QStringList> columns(columnCount);
    for (QStringList &column : columns)
        column.reserve(data.recordCount);
    for (int r = start; r < rowCount; ++r) {
        const QStringList row = rowAt(r);
        for (int c = 0; c < columnCount; ++c)
            columns[c].append(c < row.size() ? row.at(c) : QString());
    }
    data.columns.clear();
    for (int c = 0; c < columnCount; ++c)
        data.columns.insert(QString::number(c + 1), std::move(columns[c]));
}
