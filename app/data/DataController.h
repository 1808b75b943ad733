#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The record each data source shows while a label is designed: per data-source
// id, the current record, counted from 1.
class DataController : public QObject
{
    Q_OBJECT

public:
    static DataController *instance();

    // 0 for a source whose record was never set.
    int getCurrentIndex(const QString &id) const { return m_currentRecords.value(id, 0); }
    void setCurrentIndex(const QString &id, int index) { m_currentRecords.insert(id, index); }
    // The column's value at the source's current record; a record past the
    // end is taken back to the last one. Empty, with a log line, when the source
    // has no such column or no current record.
    QString getCurrentText(const QString &id, const QString &columnKey);
    static QString currentText(const QString &id, const QString &columnKey);

private:
    DataController() = default;

    QMap<QString, int> m_currentRecords;
};
