#pragma once

#include <QHash>
#include <QString>
#include <QVector>

class QIODevice;

// The number formats of an .xlsx workbook's styles part, as far as telling
// which cell styles show a number as a date or a time.
class XlsxStyles
{
public:
    // The XML error of the part, "" when it was read.
    QString read(QIODevice *device);
    // styleIndex is a cell's "s" attribute: an index into the cell formats.
    bool isDateTime(int styleIndex) const;

    static bool isDateTimeFormatCode(const QString &code);
    static bool isBuiltInDateTimeFormat(int formatId);

private:
    QHash<int, QString> m_customFormats;
    QVector<bool> m_dateTimeStyles;
};
