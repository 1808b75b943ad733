#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QGraphicsItem;

// The record each data source shows while a label is designed: per data-source
// id, the current record, counted from 1. The moves write the record's values
// into the bound segments of the current scene's items, grouped ones included.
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

    void firstRecord(const QString &id);
    void lastRecord(const QString &id);
    void nextRecord(const QString &id);
    void previousRecord(const QString &id);

    // Bound segments of the current scene's text, image, barcode and code items
    // take the values of record (counted from 1); a segment whose column the
    // map lacks is blanked.
    static void refreshItems(const QMap<QString, QStringList> &columns, int record);
    // The same for one item; true when its texts changed.
    static bool refreshItem(QGraphicsItem *item, const QMap<QString, QStringList> &columns, int record);

private:
    DataController() = default;

    enum class Move
    {
        First,
        Last,
        Next,
        Previous
    };
    void move(const QString &id, Move move);

    QMap<QString, int> m_currentRecords;
};
