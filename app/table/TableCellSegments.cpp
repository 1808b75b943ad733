/*
 * Rewrites the segment lists of a table's selected cells, one cell at a time through
 * forSelectedCells, then has the panel reread the text list. applyKinds fills data segments from
 * the current record's columns, formats date and time segments and resets a serial current segment
 * to its start value; recomputeDateTime redoes only the date or only the time segments. Both write
 * into the cells rather than into the table's own properties, which mirror just the first selected
 * cell.
 */
#include "TableCellSegments.h"

#include "DataController.h"
#include "DatabaseManager.h"
#include "ItemManager.h"
#include "TableItem.h"

namespace {

template <class T> bool sameLength(const QList<T> &list, int n)
{
    return list.size() == n;
}

} // namespace

void TableCellSegments::applyKinds(const QList<int> &kinds)
{
    const DatabaseManager *registry = DatabaseManager::instance();
    const QString id = registry ? registry->getCurrentId() : QString();
    const QMap<QString, QStringList> columns =
        registry ? registry->getMapColumnData(id) : QMap<QString, QStringList>();
    const ItemManager *manager = ItemManager::getInstance();
    const QString version = m_table.documentVersion();
    const int n = kinds.size();
    m_table.forSelectedCells([&](TableCellProperty &cell) {
        TextItemProperty &t = cell.textProperty;
        const int ci = cell.currentindex;
        QStringList texts = t.textlist;
        QStringList data = t.currentdatalist;
        // Data segments are filled only when the texts and the data columns each have one entry
        // per kind, so indexing by i stays in range.
        const bool segmentsMatch = texts.size() == n && data.size() == n;
        if (!columns.isEmpty() && segmentsMatch) {
            for (int i = 0; i < n; ++i)
                if (kinds[i] == 1 && i == ci && data[i].isEmpty()) {
                    data[i] = columns.firstKey();
                    if (!columns.first().isEmpty())
                        texts[i] = columns.first().first();
                }
        }
        const bool dateMatch = sameLength(t.dateformatlist, n) && sameLength(t.yearlist, n) &&
                               sameLength(t.monthlist, n) && sameLength(t.daylist, n) && texts.size() == n;
        const bool timeMatch = sameLength(t.timeformatlist, n) && sameLength(t.hourlist, n) &&
                               sameLength(t.minutelist, n) && sameLength(t.secondlist, n) &&
                               texts.size() == n;
        for (int i = 0; i < n; ++i) {
            // Kind 1 shows the current record's text for its column, or empty when none is chosen;
            // kinds 3 and 4 format the date or time shifted by the segment's offsets.
            if (kinds[i] == 1 && i == ci && segmentsMatch) {
                texts[i] =
                    data[i].isEmpty() ? QString() : DataController::instance()->getCurrentText(id, data[i]);
            } else if (kinds[i] == 3 && dateMatch) {
                const QString format = manager->getDateFormat(t.dateformatlist[i], version);
                texts[i] = manager->getOffsetDate(format, t.yearlist[i], t.monthlist[i], t.daylist[i]);
            } else if (kinds[i] == 4 && timeMatch) {
                const QString format = manager->getTimeFormat(t.timeformatlist[i], version);
                texts[i] = manager->getOffsetTime(format, t.hourlist[i], t.minutelist[i], t.secondlist[i]);
            }
        }
        // A serial current segment shows its start value; seriestextlist is padded with default
        // entries until the index exists, e.g. ci 2 with one entry appends two.
        if (ci >= 0 && ci < n && kinds[ci] == 2) {
            while (cell.seriestextlist.size() <= ci)
                cell.seriestextlist.append(QStringLiteral("001"));
            if (ci < texts.size())
                texts[ci] = cell.seriestextlist[ci];
        }
        t.currentdatalist = data;
        t.textlist = texts;
        t.datasourcelist = kinds;
    });
    m_table.showFirstSelectedCell();
    m_table.rereadPanel("textlist");
}

void TableCellSegments::recomputeDateTime(int kind)
{
    const ItemManager *manager = ItemManager::getInstance();
    const QString version = m_table.documentVersion();
    m_table.forSelectedCells([&](TableCellProperty &cell) {
        TextItemProperty &t = cell.textProperty;
        // The kind's four lists: the format first, then the three offsets, read below as group[0]
        // to group[3].
        const QList<QList<int>> group =
            kind == 3 ? QList<QList<int>>{t.dateformatlist, t.yearlist, t.monthlist, t.daylist}
                      : QList<QList<int>>{t.timeformatlist, t.hourlist, t.minutelist, t.secondlist};
        const int n = group.first().size();
        // A cell whose lists disagree in length is left unchanged; return ends only this cell's
        // lambda, so the other selected cells are still processed.
        for (const QList<int> &list : group)
            if (list.size() != n)
                return;
        if (t.textlist.size() != n)
            return;
        // Only segments whose stored kind equals the requested one are recomputed.
        for (int i = 0; i < t.datasourcelist.size() && i < n; ++i) {
            if (t.datasourcelist[i] != kind)
                continue;
            const QString format = kind == 3 ? manager->getDateFormat(group[0][i], version)
                                             : manager->getTimeFormat(group[0][i], version);
            t.textlist[i] = kind == 3 ? manager->getOffsetDate(format, group[1][i], group[2][i], group[3][i])
                                      : manager->getOffsetTime(format, group[1][i], group[2][i], group[3][i]);
        }
    });
    m_table.rereadPanel("textlist");
}
