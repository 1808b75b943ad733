#pragma once

#include "TableItemProperty.h"

#include <QDomElement>
#include <QString>

// The table record: line width, the declared grid size and the cells from the
// table's JSON form data. A damaged form data gives fewer (or no) cells; the
// table item mends the grid when the record is applied.
class TableRecordReader
{
public:
    static TableItemProperty createTableProperty(const QDomElement &element, const QString &version,
                                                 const QString &source, double dpi);
};
