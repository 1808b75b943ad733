#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// What one read of a data file gives: built apart by the reader, then swapped
// into the parser whole, so a reader never writes data that others read.
struct ParsedData
{
    // Column key ("1", "2", ...) to one value per record.
    QMap<QString, QStringList> columns;
    QStringList fieldNames;
    QStringList firstLine;
    int recordCount = 0;
    int columnCount = 0;
    QStringList sheetList;
    // Lines or rows past the read's limit were left out.
    bool cutAtLimit = false;
};
