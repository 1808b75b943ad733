/*
 * Rewrites the text segments of every table cell for printing. A segment of kind 1 takes a value
 * from the data column that currentdatalist names. A segment of kind 2 takes a serial value
 * counted from its start text in seriesdatalist. syncTextLists must run before a job so the start
 * texts match the designed texts. setRecordData then fills each label, and updateSerialData moves
 * remembered serials past the job.
 */
#include "TablePrintData.h"

#include "CommonHelpers.h"
#include "SerialNumber.h"

#include <algorithm>

namespace {

// The serial text of segment i at position p of a run of n labels: the last
// digit run of the start text counts, everything around it stays.
QString serialText(const TableCellProperty &cell, int i, int n, int p)
{
    const TextItemProperty &t = cell.textProperty;
    const QString start = cell.seriesdatalist.value(i);
    // If the start text holds no number, the segment keeps its current text.
    const QStringList numbers = extractNumbers(start);
    if (numbers.isEmpty())
        return t.textlist.value(i);
    const QString last = numbers.last();
    // Missing list entries fall back to 0 for the add-or-subtract setting, 1 for the interval and
    // 1 for the repeat.
    const QString value = CoreMethod::getSerialFormat(CoreMethod::formatSerialData(
        t.addorsublist.value(i, 0), t.intervallist.value(i, 1), t.repeatlist.value(i, 1), n, last, p));
    // Only the last occurrence of the number is replaced, and the text around it stays. Example:
    // "LOT-0042" with "0042" as the last number gives "LOT-" followed by the new value.
    const int k = start.lastIndexOf(last);
    return start.left(k) + start.mid(k).replace(last, value);
}

} // namespace

void TablePrintData::syncTextLists()
{
    for (TableCellRow &cellsOfRow : m_cells)
        for (TableCellProperty &cell : cellsOfRow)
            if (cell.seriesdatalist != cell.textProperty.textlist)
                cell.seriesdatalist = cell.textProperty.textlist;
}

void TablePrintData::setRecordData(const QMap<QString, QStringList> &columns, const int &record, int &current,
                                   const int &count)
{
    for (TableCellRow &cellsOfRow : m_cells)
        for (TableCellProperty &cell : cellsOfRow) {
            TextItemProperty &t = cell.textProperty;
            QStringList texts = t.textlist;
            // Only segments that have both a text and a kind are filled; extra texts stay
            // unchanged.
            const int segments = std::min(texts.size(), t.datasourcelist.size());
            for (int i = 0; i < segments; ++i) {
                const int kind = t.datasourcelist.at(i);
                if (kind == 1) {
                    const QString key = t.currentdatalist.value(i);
                    const auto column = columns.constFind(key);
                    // An unknown column or a record outside that column's rows keeps the segment's
                    // current text.
                    if (column != columns.constEnd() && record >= 0 && record < column->size())
                        texts[i] = column->at(record);
                } else if (kind == 2) {
                    // The label position is shared with the caller and clamped to count once it
                    // passes the last label. The clamp persists across cells and calls.
                    if (current > count - 1)
                        current = count;
                    // With a run of one label or none, serial segments keep their text.
                    if (count > 1)
                        texts[i] = serialText(cell, i, count, current);
                }
            }
            if (texts != t.textlist)
                t.textlist = texts;
        }
}

void TablePrintData::updateSerialData(const int &count)
{
    for (TableCellRow &cellsOfRow : m_cells)
        for (TableCellProperty &cell : cellsOfRow) {
            TextItemProperty &t = cell.textProperty;
            QStringList texts = t.textlist;
            bool remembered = false;
            const int segments = std::min({texts.size(), t.memorylist.size(), t.datasourcelist.size()});
            for (int i = 0; i < segments; ++i) {
                // Only serial segments count on: a remembered data or date
                // segment keeps its text.
                if (!t.memorylist.at(i) || t.datasourcelist.at(i) != 2)
                    continue;
                // The value counted is the one at position count + 1 of a run of count + 1, the
                // first value after the labels just printed.
                texts[i] = serialText(cell, i, count + 1, count + 1);
                remembered = true;
            }
            if (!remembered)
                continue;
            // The start texts advance as well, so the next job counts on from the new value.
            if (cell.seriesdatalist != texts)
                cell.seriesdatalist = texts;
            if (t.textlist != texts)
                t.textlist = texts;
        }
}
