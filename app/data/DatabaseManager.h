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

    QMap<QString, QStringList> getMapColumnData(const QString &id) const { return m_columns.value(id); }
    void setMapColumnData(const QString &id, const QMap<QString, QStringList> &columns);
    void removeData(const QString &id);

private:
    DatabaseManager() = default;

    QString m_currentId;
    QMap<QString, QMap<QString, QStringList>> m_columns;
};
