#pragma once

#include "TableCellProperty.h"

#include <QMap>
#include <QString>
#include <QStringList>

// What printing does to a table's cells. Before a job the designed texts
// become the start texts; per label, data segments take the record's value
// and serial segments their value for the label; after a successful job the
// remembered serials move on to the first value after the job.
class TablePrintData
{
public:
    explicit TablePrintData(TableCellGrid &cells) : m_cells(cells) {}

    void syncTextLists();
    void setRecordData(const QMap<QString, QStringList> &columns, const int &record, int &current,
                       const int &count);
    void updateSerialData(const int &count);

private:
    TableCellGrid &m_cells;
};
