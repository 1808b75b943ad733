#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The process-wide registry of loaded data sources: per source key, a map from
// column key to that column's values, one per record, first record first.
class DatabaseManager : public QObject
{
    Q_OBJECT

public:
    static DatabaseManager *instance();

    QString getCurrentId() const { return m_currentId; }
    void setCurrentId(const QString &id) { m_currentId = id; }
    QString getCurrentFileName() const { return m_currentFileName; }
    void setCurrentFileName(const QString &path) { m_currentFileName = path; }

    // Makes the file the current data source under the id. Until the parsers
    // are here it only records the file; 0 on success.
    int loadDbFileFromDdlSlot(const QString &id, const QString &dbFilename, int sheet = 0,
                              bool containFirstRowField = true, const QString &spliter = QStringLiteral(","));
    // The file last loaded under the id, "" when none was.
    QString getLoadedFile(const QString &id) const { return m_loadedFiles.value(id); }

    QMap<QString, QStringList> getMapColumnData(const QString &id) const { return m_columns.value(id); }
    void setMapColumnData(const QString &id, const QMap<QString, QStringList> &columns);
    void removeData(const QString &id);

private:
    DatabaseManager() = default;

    QString m_currentId;
    QString m_currentFileName;
    QMap<QString, QString> m_loadedFiles;
    QMap<QString, QMap<QString, QStringList>> m_columns;
};
