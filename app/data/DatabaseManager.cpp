/*
 * Owns the parsers behind each data source and routes loads to them. A load checks the file,
 * detects its type from the leading bytes, then reuses or replaces the id's parser for that type,
 * configures it and starts the read. The confirmed table gets a full read, and the temp table gets
 * a preview on the calling thread. A finished full read calls parseFinishedCallback on its worker,
 * which queues finishLoad onto the registry's thread to match the parser by serial and emit the
 * finish signals.
 */
#include "DatabaseManager.h"

#include "DataFileType.h"
#include "ExcelParser.h"
#include "TxtParser.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace {

// Atomic because worker threads read it in parseFinishedCallback without taking instance()'s
// mutex.
std::atomic<DatabaseManager *> registryInstance{nullptr};

bool isRegularFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Gives fallback when the id has no parser, so getRecordCount on an unknown id returns 0.
template <typename Value, typename Read>
Value readParser(const Parser *parser, Value fallback, Read read)
{
    return parser ? read(parser) : fallback;
}

} // namespace

DatabaseManager *DatabaseManager::instance()
{
    // The mutex serialises creation, so racing first calls build one registry; after
    // destroyInstance the next call builds a new one.
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    if (!registryInstance)
        registryInstance = new DatabaseManager;
    return registryInstance;
}

DatabaseManager::DatabaseManager()
{
    // The dialog's signals carry column maps, queued too.
    qRegisterMetaType<QMap<QString, QStringList>>("QMap<QString,QStringList>");
}

void DatabaseManager::destroyInstance()
{
    // Workers that finish meanwhile find no registry to post to.
    delete registryInstance.exchange(nullptr);
}

DatabaseManager::~DatabaseManager()
{
    // Deleting each parser stops its read and waits for its worker, so no read is still running
    // once the tables are gone.
    qDeleteAll(m_parsers);
    qDeleteAll(m_tempParsers);
}

int DatabaseManager::readLineLimit()
{
    return Parser::fullReadLimit;
}

QMap<QString, QStringList> DatabaseManager::getMapColumnData(const QString &id) const
{
    return readParser(getParser(id), QMap<QString, QStringList>(),
                      [](const Parser *p) { return p->getMapColumnData(); });
}

QStringList DatabaseManager::getFieldNameList(const QString &id) const
{
    return readParser(getParser(id), QStringList(), [](const Parser *p) { return p->getFieldNameList(); });
}

int DatabaseManager::getRecordCount(const QString &id) const
{
    return readParser(getParser(id), 0, [](const Parser *p) { return p->getRecordCount(); });
}

int DatabaseManager::getColumnCount(const QString &id) const
{
    return readParser(getParser(id), 0, [](const Parser *p) { return p->getColumnCount(); });
}

int DatabaseManager::getFirstRowIsField(const QString &id) const
{
    return readParser(getParser(id), 0, [](const Parser *p) { return p->getFirstRowIsField(); });
}

int DatabaseManager::getFileType(const QString &id) const
{
    return readParser(getParser(id), 0, [](const Parser *p) { return p->getFileType(); });
}

QString DatabaseManager::getSheetName(const QString &id) const
{
    return readParser(getParser(id), QString(), [](const Parser *p) { return p->getSheetName(); });
}

QStringList DatabaseManager::getSheetList(const QString &id) const
{
    return readParser(getParser(id), QStringList(), [](const Parser *p) { return p->getSheetList(); });
}

bool DatabaseManager::dataFileExists(const QString &id) const
{
    return readParser(getParser(id), false, [](const Parser *p) { return p->exists(); });
}

QString DatabaseManager::getLoadedFile(const QString &id) const
{
    return readParser(getParser(id), QString(), [](const Parser *p) { return p->getPath(); });
}

bool DatabaseManager::isCutAtLimit(const QString &id) const
{
    return readParser(getParser(id), false, [](const Parser *p) { return p->isCutAtLimit(); });
}

bool DatabaseManager::isTempCutAtLimit(const QString &id) const
{
    return readParser(getTempParser(id), false, [](const Parser *p) { return p->isTempCutAtLimit(); });
}

QString DatabaseManager::tempError(const QString &id) const
{
    return readParser(getTempParser(id), QString(), [](const Parser *p) { return p->lastError(); });
}

void DatabaseManager::removeParser(const QString &id)
{
    // take removes the entry before the delete; an unknown id yields a null pointer, and deleting
    // that does nothing.
    delete m_parsers.take(id);
}

void DatabaseManager::removeTempParser(const QString &id)
{
    delete m_tempParsers.take(id);
}

int DatabaseManager::detectFileType(const QString &path)
{
    // Only the first bytes are read, straight from the file: a copy of a
    // whole workbook for them would be one copy too many.
    switch (detectDataFileType(path)) {
    case DetectedCompoundFile:
        return Parser::XlsFile;
    case DetectedZipPackage:
        return Parser::XlsxFile;
    default:
        return Parser::TextFile;
    }
}

Parser *DatabaseManager::createParser(int fileType)
{
    // Any type other than TextFile, an unknown one included, gets an ExcelParser.
    if (fileType == Parser::TextFile)
        return new TxtParser;
    return new ExcelParser;
}

Parser *DatabaseManager::parserFor(QMap<QString, Parser *> &table, const QString &id, int fileType)
{
    // A parser of another type is deleted and replaced: an id that held a TxtParser and now loads
    // an .xlsx gets a fresh ExcelParser, and the old data is lost.
    Parser *parser = table.value(id);
    if (parser && parser->getFileType() == fileType)
        return parser;
    delete table.take(id);
    parser = createParser(fileType);
    table.insert(id, parser);
    return parser;
}

void DatabaseManager::configure(Parser *parser, int fileType, const QString &path, int containFirstRowField,
                                const QString &spliter, int format)
{
    // Every setting, the finish callback included, is in place before the caller starts the read
    // that uses them.
    parser->setFileType(fileType);
    parser->setPath(path);
    parser->setSpliter(spliter);
    parser->setFirstRowIsField(containFirstRowField);
    parser->setCallback(&DatabaseManager::parseFinishedCallback);
    parser->setFormat(format);
}

int DatabaseManager::loadDbFileSlot(const QString &id, const QString &dbFilename, int sheet,
                                    int containFirstRowField, const QString &spliter, int format)
{
    // Returns -1 for an empty path or anything that is not a regular file, with no parser touched.
    if (!isRegularFile(dbFilename))
        return -1;
    // The preview is dropped first, even when the load returns early below because the confirmed
    // parser is still reading.
    removeTempParser(id);
    // A read already in progress is not restarted, and 0 is returned just as for a successful
    // start.
    if (Parser *running = getParser(id); running && running->isParsing())
        return 0;
    const int fileType = detectFileType(dbFilename);
    Parser *parser = parserFor(m_parsers, id, fileType);
    configure(parser, fileType, dbFilename, containFirstRowField, spliter, format);
    return parser->loadDBFile(sheet);
}

int DatabaseManager::loadDbFileFromDdlSlot(const QString &id, const QString &dbFilename, int sheet,
                                           int containFirstRowField, const QString &spliter)
{
    // The id and file are remembered so reloadDbFile can repeat this load; format is 0 here.
    m_currentId = id;
    m_currentFileName = dbFilename;
    return loadDbFileSlot(id, dbFilename, sheet, containFirstRowField, spliter, 0);
}

int DatabaseManager::loadTempDbFileSlot(const QString &id, const QString &dbFilename, int sheet,
                                        int containFirstRowField, const QString &spliter, int format)
{
    if (!isRegularFile(dbFilename))
        return -1;
    const int fileType = detectFileType(dbFilename);
    Parser *parser = parserFor(m_tempParsers, id, fileType);
    configure(parser, fileType, dbFilename, containFirstRowField, spliter, format);
    // The preview reads on this thread, so the dialog receives its data through the signal before
    // 0 is returned.
    const int result = parser->loadTempDBFile(dbFilename, sheet);
    if (result == 0)
        emit addTempDbDataSignal(parser->getTempMapColumnData(), parser->getTempFieldNameList(),
                                 parser->getSheetList());
    return result;
}

void DatabaseManager::deleteData(const QString &id, const QString &, bool isTmpDb)
{
    // With isTmpDb only the preview goes and the confirmed data stays. Either way the dialog is
    // reset: button state 0, no path, no sheets and an empty table.
    if (!isTmpDb)
        removeParser(id);
    removeTempParser(id);
    emit buttonAsh(0);
    emit datapathChanged(QString());
    emit excelPages(QStringList());
    emit clearTableViewDataSignal();
}

void DatabaseManager::setContainFirstRowField(const QString &id, const QString &, int containFirstRowField,
                                              bool confirmed)
{
    // confirmed picks the full-read parser, otherwise the preview; the table view gets that
    // parser's first line and field names in both cases.
    Parser *parser = confirmed ? getParser(id) : getTempParser(id);
    if (!parser)
        return;
    if (confirmed) {
        parser->setFirstRowIsField(containFirstRowField);
        emit updateTableViewFieldSignal(containFirstRowField != 0, parser->getFirstLineData(),
                                        parser->getFieldNameList());
        return;
    }
    parser->setTempFirstRowIsField(containFirstRowField);
    emit updateTableViewFieldSignal(containFirstRowField != 0, parser->getTempFirstLineData(),
                                    parser->getTempFieldNameList());
}

void DatabaseManager::setSpliter(const QString &id, const QString &, const QString &spliter)
{
    // Only the confirmed parser changes, and nothing is read again.
    if (Parser *parser = getParser(id))
        parser->setSpliter(spliter);
}

int DatabaseManager::reloadDbFile()
{
    const Parser *parser = getParser(m_currentId);
    if (!parser)
        return -1;
    // Reloads m_currentFileName with the current parser's sheet, header setting and separator,
    // using format 0.
    return loadDbFileSlot(m_currentId, m_currentFileName, parser->getSheetIndex(), parser->getFirstRowIsField(),
                          parser->getSpliter(), 0);
}

void DatabaseManager::setMapColumnData(const QString &id, const QMap<QString, QStringList> &columns)
{
    Parser *parser = parserFor(m_parsers, id, Parser::TextFile);
    parser->setFileType(Parser::TextFile);
    ParsedData data;
    data.columns = columns;
    data.columnCount = int(columns.size());
    // The record count is the first column's length in key order; an empty map gives 0 records and
    // 0 columns.
    data.recordCount = columns.isEmpty() ? 0 : int(columns.first().size());
    QStringList keys;
    // The field names are built from one blank key per column, not from the map's keys.
    for (int i = 0; i < columns.size(); ++i)
        keys.append(QString());
    buildFieldNames(keys, 0, data.fieldNames);
    parser->setParsedData(std::move(data));
}

void DatabaseManager::removeData(const QString &id)
{
    removeParser(id);
    // With the current id cleared, reloadDbFile returns -1 until another load sets it.
    if (m_currentId == id)
        m_currentId.clear();
}

void DatabaseManager::parseFinishedCallback(Parser *parser, const QString &path)
{
    DatabaseManager *registry = registryInstance;
    if (!registry || !parser)
        return;
    // Only the serial and a copy of the path cross threads, not the parser pointer, so the parser
    // may be deleted before the call runs.
    const quint64 serial = parser->serial();
    // Dropped by Qt when the registry is gone before it arrives.
    QMetaObject::invokeMethod(
        registry, [registry, serial, path] { registry->finishLoad(serial, path); }, Qt::QueuedConnection);
}

void DatabaseManager::finishLoad(quint64 serial, const QString &path)
{
    for (auto entry = m_parsers.cbegin(); entry != m_parsers.cend(); ++entry) {
        // Only confirmed parsers are searched, so a serial that matches none, such as a removed
        // parser's, emits nothing.
        if (entry.value()->serial() != serial)
            continue;
        // Button state is 1 only when the read produced columns.
        emit buttonAsh(entry.value()->getMapColumnData().isEmpty() ? 0 : 1);
        emit loadDatabaseFinishedSignal(entry.key(), path);
        return;
    }
}
