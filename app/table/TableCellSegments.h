#pragma once

#include <QList>

class TableItem;

// Keeps the segment texts of a table's selected cells current when the panel
// changes their kinds or their date and time settings: data segments show the
// current record, date and time segments the current date and time with their
// offsets, serial segments their start value.
class TableCellSegments
{
public:
    explicit TableCellSegments(TableItem &table) : m_table(table) {}

    void applyKinds(const QList<int> &kinds);
    // Recomputes the segments of one kind (3 dates, 4 times) of every selected
    // cell whose lists all match in length.
    void recomputeDateTime(int kind);

private:
    TableItem &m_table;
};
