#pragma once

#include <QList>
#include <QStringList>
#include <functional>

class QIODevice;
class QXmlStreamReader;
class XlsxStyles;

// Streams one worksheet part of an .xlsx workbook into cell texts, row by row,
// without building a document of it.
class XlsxSheetReader
{
public:
    struct Cells
    {
        // Row r + 1 of the sheet, columns 1 to the column limit; rows without
        // cells are empty lists.
        QList<QStringList> rows;
        // The last used column (any column, past the limit too).
        int lastColumn = 0;
        // A used row lies past the row limit.
        bool cutAtLimit = false;
        bool stopped = false;
    };

    XlsxSheetReader(const QStringList &sharedStrings, const XlsxStyles &styles, bool date1904);

    // Reads rows 1 to rowLimit; false when the part is not well-formed XML.
    // stop is asked between rows.
    bool read(QIODevice *device, int rowLimit, int columnLimit, const std::function<bool()> &stop,
              Cells &out) const;

    // The text of a number in a date or time format.
    static QString dateTimeText(double serial, bool date1904);
    static QString numberText(const QString &value);
    // "BC12" to row 12, column 55; 0 where a part is missing.
    static void cellPosition(const QStringRef &reference, int &row, int &column);
    // The text of a shared or inline string: its runs' texts, phonetic hints
    // left out. The reader stands on the opening element and ends on its end.
    static QString runText(QXmlStreamReader &xml);

private:
    QString cellText(QXmlStreamReader &xml) const;

    const QStringList &m_sharedStrings;
    const XlsxStyles &m_styles;
    bool m_date1904 = false;
};
