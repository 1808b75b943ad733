#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class Parser;

// The process-wide registry of the data sources that labels print from: per
// data-source id, the confirmed parser (read in full on its worker) and the
// preview parser of the database dialog. It lives on the GUI thread; a parser's
// worker only posts its finish here, and the id is looked up on arrival.
class DatabaseManager : public QObject
{
    Q_OBJECT

public:
    static DatabaseManager *instance();
    static void destroyInstance();
    ~DatabaseManager() override;

    // What a full read takes at most, the header line included.
    static int readLineLimit();

    Parser *getParser(const QString &id) const { return m_parsers.value(id); }
    Parser *getTempParser(const QString &id) const { return m_tempParsers.value(id); }

    QMap<QString, QStringList> getMapColumnData(const QString &id) const;
    QStringList getFieldNameList(const QString &id) const;
    int getRecordCount(const QString &id) const;
    int getColumnCount(const QString &id) const;
    int getFirstRowIsField(const QString &id) const;
    int getFileType(const QString &id) const;
    QString getSheetName(const QString &id) const;
    QStringList getSheetList(const QString &id) const;
    bool dataFileExists(const QString &id) const;
    // Whether the last full read of the id left lines or rows out at the limit.
    bool isCutAtLimit(const QString &id) const;
    // The same of the dialog's preview of the id: its file holds more than a
    // full read takes.
    bool isTempCutAtLimit(const QString &id) const;
    // Why the last preview of the id failed, "" without a reason.
    QString tempError(const QString &id) const;
    // The file the source of the id reads, "" when there is none.
    QString getLoadedFile(const QString &id) const;

    QString getCurrentId() const { return m_currentId; }
    void setCurrentId(const QString &id) { m_currentId = id; }
    QString getCurrentFileName() const { return m_currentFileName; }
    void setCurrentFileName(const QString &path) { m_currentFileName = path; }

    // Deleting a parser stops its read and waits for its worker.
    void removeParser(const QString &id);
    void removeTempParser(const QString &id);

    // Reloads the current source with its parser's settings; -1 without one.
    int reloadDbFile();

    // Columns given directly (not read from a file) as the confirmed data of id.
    void setMapColumnData(const QString &id, const QMap<QString, QStringList> &columns);
    // Removes the confirmed data of id, and forgets it as the current one.
    void removeData(const QString &id);

    // From the file's first bytes: 1 text, 2 .xlsx, 3 .xls.
    static int detectFileType(const QString &path);
    // A new parser for the file type, owned by the caller.
    static Parser *createParser(int fileType);

    // Given to every parser; runs on the parser's worker thread.
    static void parseFinishedCallback(Parser *parser, const QString &path);

public slots:
    int loadDbFileSlot(const QString &id, const QString &dbFilename, int sheet = 0, int containFirstRowField = 1,
                       const QString &spliter = QStringLiteral(","), int format = 0);
    int loadDbFileFromDdlSlot(const QString &id, const QString &dbFilename, int sheet = 0,
                              int containFirstRowField = 1, const QString &spliter = QStringLiteral(","));
    int loadTempDbFileSlot(const QString &id, const QString &dbFilename, int sheet = 0, int containFirstRowField = 1,
                           const QString &spliter = QStringLiteral(","), int format = 0);
    void deleteData(const QString &id, const QString &filename, bool isTmpDb = true);
    void setContainFirstRowField(const QString &id, const QString &filename, int containFirstRowField,
                                 bool confirmed);
    void setSpliter(const QString &id, const QString &filename, const QString &spliter);

signals:
    void buttonAsh(int state);
    void datapathChanged(const QString &path);
    void excelPages(const QStringList &sheets);
    void clearTableViewDataSignal();
    void addTableViewDataSignal(const QMap<QString, QStringList> &mapColumnData, const QStringList &fieldNameList);
    void updateTableViewFieldSignal(bool useFirstLine, const QStringList &firstLineData,
                                    const QStringList &fieldNameList);
    void addTempDbDataSignal(const QMap<QString, QStringList> &mapColumnData, const QStringList &fieldNameList,
                             const QStringList &sheetList);
    // On the GUI thread, after a full read that succeeded.
    void loadDatabaseFinishedSignal(const QString &id, const QString &filename);

private:
    DatabaseManager();

    // Reuses the table's parser of the id when it reads this file type.
    static Parser *parserFor(QMap<QString, Parser *> &table, const QString &id, int fileType);
    static void configure(Parser *parser, int fileType, const QString &path, int containFirstRowField,
                          const QString &spliter, int format);
    // The finish, arrived on the GUI thread: the parser is named by its serial,
    // so one deleted meanwhile is simply not found.
    void finishLoad(quint64 serial, const QString &path);

    QString m_currentFileName;
    QString m_currentId;
    QMap<QString, Parser *> m_parsers;
    QMap<QString, Parser *> m_tempParsers;
};
