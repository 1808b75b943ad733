#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The current record of each data source, counted from 1, and the text of a
// column at it: what a segment bound to a column shows while a label is
// designed.
class DataController : public QObject
{
    Q_OBJECT

public:
    static DataController *instance();
    static QString currentText(const QString &id, const QString &columnName);

    // 0 while none was set.
    int getCurrentIndex(const QString &id) const { return m_currentRecords.value(id, 0); }
    void setCurrentIndex(const QString &id, int index) { m_currentRecords.insert(id, index); }
    // The column's value at the current record, which is held within the
    // record count; "" (and a log line) without one.
    QString getCurrentText(const QString &id, const QString &columnName);

private:
    DataController() = default;

    QMap<QString, int> m_currentRecords;
};
