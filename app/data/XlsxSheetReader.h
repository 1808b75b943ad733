#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class QLatin1String;
class XlsxXmlScanner;
class XlsxSharedStrings;
class XlsxStyles;

// Streams one worksheet part of an .xlsx workbook into cell texts, row by row,
// without building a document of it.
class XlsxSheetReader
{
public:
    // The largest sheet a workbook can hold; positions past it are damage.
    static constexpr int sheetColumnLimit = 16384;
    static constexpr int sheetRowLimit = 1048576;
    // Elements nested inside one rich or inline text, at most.
    static constexpr int textDepthLimit = 64;

    struct Cells
    {
        // Row r + 1 of the sheet, columns 1 to the column limit; rows without
        // cells are empty lists.
        QList<QStringList> rows;
        // The last used column; a row is read no further than one column
        // past the limit, so past it this only says "past the limit".
        int lastColumn = 0;
        // A used row lies past the row limit.
        bool cutAtLimit = false;
        bool stopped = false;
        // The last row the sheet's dimension names, 0 without one.
        int declaredRows = 0;
        // Cells outside the sheet's limits that were left out.
        int skippedCells = 0;
        // Why the part could not be read, "" when it could.
        QString error;
    };

    XlsxSheetReader(XlsxSharedStrings &sharedStrings, const XlsxStyles &styles, bool date1904);

    // Reads rows 1 to rowLimit and stops there; false when the part is not
    // well-formed XML. stop is asked between rows.
    bool read(QIODevice *device, int rowLimit, int columnLimit, const std::function<bool()> &stop,
              Cells &out) const;

    // The text of a number in a date or time format; a serial that no date
    // can show (not finite, past the year 9999) shows as its number.
    static QString dateTimeText(double serial, bool date1904);
    static QString numberText(const QString &value);
    // "BC12" to row 12, column 55; 0 where a part is missing. False when the
    // row or the column lies past the sheet's limits.
    static bool cellPosition(QLatin1String reference, int &row, int &column);
    // The text of a shared or inline string: its runs' texts, phonetic hints
    // left out. The reader stands on the opening element and ends on its end;
    // an error is raised on it when the text nests deeper than textDepthLimit.
    static QString runText(XlsxXmlScanner &xml);

private:
    QString cellText(XlsxXmlScanner &xml) const;
    // A row's cells past the kept columns are passed over unread; a row of
    // more cells than a sheet has columns raises an error.
    static void skipRestOfRow(XlsxXmlScanner &xml, int cellsBefore, int rowNumber);

    XlsxSharedStrings &m_sharedStrings;
    const XlsxStyles &m_styles;
    bool m_date1904 = false;
};
