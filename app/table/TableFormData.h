#pragma once

#include "TableCellProperty.h"

#include <QString>

// The grid's persisted form: a compact JSON array of rows {"datas": [cells]},
// sizes in millimetres. Reading accepts any key order and ignores unknown keys;
// a value of the wrong type reads as that key's default.
namespace TableFormData {

QString write(const TableCellGrid &cells, double dpi);
// source is the document's "source" attribute: only documents written by this
// program ("pc") carry a trustworthy stretch.
TableCellGrid read(const QString &json, const QString &source, double dpi);

} // namespace TableFormData
