#pragma once

#include "ParsedData.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class WorkThread;

// The field names of a first line: its cells when flag is 1, else (and for an
// empty cell) "$$Field$$" with the 1-based column number. out is emptied first
// only when the line has cells.
void buildFieldNames(const QStringList &firstLine, int flag, QStringList &out);

// One data file turned into columns, field names and counts. A preview read runs
// on the caller's thread; a full read runs on the parser's worker and hands its
// result over whole, under the mutex that guards every field the worker and the
// GUI thread share. Deleting a parser stops its read and waits for the worker.
class Parser
{
public:
    using ParseFinishedCallback = void (*)(Parser *parser, const QString &path);

    enum FileType
    {
        NoFile = 0,
        TextFile = 1,
        XlsxFile = 2,
        XlsFile = 3
    };

    // Full reads take at most this many lines or rows, the header included.
    static constexpr int fullReadLimit = 20000;
    static constexpr int previewReadLimit = 50;

    Parser();
    virtual ~Parser();
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;

    virtual bool exists() const;
    virtual bool isParsing() const { return m_parsing; }
    virtual int loadTempDBFile(const QString &path, int sheet) = 0;
    virtual void clearTempData();
    virtual QMap<QString, QStringList> getTempMapColumnData() const;
    virtual QStringList getTempFirstLineData() const;
    virtual QStringList getTempFieldNameList() const;
    virtual QStringList getSheetList() const;
    virtual int getSheetIndex() const { return 0; }
    virtual QString getSheetName() const = 0;
    // Starts the full read on the worker: 0 when started, -1 without a worker.
    virtual int loadDBFile(int sheet) = 0;
    // The full read, on the worker thread.
    virtual int startParse() = 0;
    // Asks a running read to stop and waits for the worker.
    virtual int stop();
    virtual void clearData();
    virtual void setCallback(ParseFinishedCallback callback);
    virtual void setSpliter(const QString &) {}
    virtual QString getSpliter() const { return QString(); }
    virtual void deleteTempFile();
    virtual void setFormat(int format);
    virtual int getFormat() const;

    void setFileType(int type);
    int getFileType() const;
    void setPath(const QString &path);
    QString getPath() const;
    QString getHiddenFilePath() const;
    // Makes a fresh working copy of the data file; false when none could be made.
    bool updateHiddenFile();

    // The full read's columns; the preview's while no full read has given any.
    QMap<QString, QStringList> getMapColumnData() const;
    QStringList getFieldNameList() const;
    QStringList getFirstLineData() const;
    int getRecordCount() const;
    int getColumnCount() const;
    // Whether the last full read left lines or rows out at its limit.
    bool isCutAtLimit() const;
    // Whether the last preview's file holds more lines or rows than a full
    // read takes, as far as the preview could tell.
    bool isTempCutAtLimit() const;
    // Why the last read failed, in words for the user ("" when it did not
    // fail or gave no reason).
    QString lastError() const;
    // Switches whether the first line names the fields; the columns gain or lose
    // that line at once and the record count follows. Setting the flag it already
    // has changes nothing.
    void setFirstRowIsField(int flag);
    int getFirstRowIsField() const;
    void setTempFirstRowIsField(int flag);

    // Hands the parser data read elsewhere, as if a full read had given it.
    void setParsedData(ParsedData data);
    // Unique for the life of the process: names the parser in messages posted
    // from its worker, which may arrive after it is gone.
    quint64 serial() const { return m_serial; }

    // A fresh copy of the file in this process's own temporary folder; "" when
    // none could be made.
    static QString getTempPathHiddenFile(const QString &path);
    static bool copyHiddenFile(const QString &source, const QString &target);

protected:
    // What a read needs of the settings, taken once at its start.
    struct ReadSettings
    {
        QString path;
        QString workingCopy;
        QString spliter;
        int fileType = NoFile;
        int firstRowIsField = 1;
        int format = 0;
        int sheetIndex = 0;
    };

    ReadSettings readSettings() const;
    void setSheetIndexValue(int sheet);
    int sheetIndexValue() const;
    void setSpliterValue(const QString &spliter);
    QString spliterValue() const;

    // Starts the worker for one full read: 0, or -1 without a worker.
    int startWorker();
    // Every derived destructor calls this first: the worker runs derived code.
    void stopWorker();
    bool stopRequested() const { return m_stopRequested; }
    void beginParse() { m_parsing = true; }
    void endParse() { m_parsing = false; }

    // The end of a successful full read: the data replaces the parser's.
    void finishFullRead(ParsedData data, int builtWithFlag);
    // Runs the finish callback unless the read was asked to stop. Called once
    // the parsing flag is cleared, so a load that the finish prompts is not
    // taken for one that comes while the read still runs.
    void notifyFinished();
    void setTempData(ParsedData data, int builtWithFlag);
    void setSheetList(const QStringList &sheets);
    // The reason of a failing read; logged with the file's name.
    void setLastError(const QString &reason);
    void removeWorkingCopy(const QString &copy) const;

    // Lines from startLine on as records: the columns, field names and counts.
    static void fillRecords(ParsedData &data, const QList<QStringList> &rows, int columnCount, int flag);
    // The same from rows made one at a time, so no list of every row is kept
    // beside the columns.
    static void fillRecords(ParsedData &data, int rowCount, const std::function<QStringList(int)> &rowAt,
                            int columnCount, int flag);

private:
    static void switchFirstRow(ParsedData &data, int fromFlag, int toFlag);

    mutable QMutex m_mutex;
    int m_fileType = NoFile;
    int m_firstRowIsField = 1;
    QString m_path;
    QString m_hiddenFilePath;
    QString m_spliter = QStringLiteral(",");
    int m_sheetIndex = 0;
    QStringList m_sheetList;
    ParsedData m_data;
    int m_format = 0;
    ParsedData m_tempData;
    QString m_lastError;
    int m_tempFirstRowIsField = 1;
    ParseFinishedCallback m_callback = nullptr;

    std::atomic<bool> m_parsing{false};
    std::atomic<bool> m_stopRequested{false};
    std::unique_ptr<WorkThread> m_readThread;
    const quint64 m_serial;
};
