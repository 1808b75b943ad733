#pragma once

#include "TextItemProperty.h"

#include <QList>
#include <QStringList>
#include <tuple>

// One cell of a table. A plain cell spans 1 × 1; the top-left cell of a merged
// block carries the block's spans and its total size; the other cells of the
// block are swallowed (both spans 0) and keep their own fields for a split.
// Positions and sizes are screen pixels relative to the table's origin.
struct TableCellProperty
{
    int rowIndex = 0;
    int columnIndex = 0;
    int crossColumns = 0;
    int crossRows = 0;
    double x = 0;
    double y = 0;
    double itemScaleWidth = 0;
    double itemScaleHeight = 0;
    double itemCombineScaleWidth = 0;
    double itemCombineScaleHeight = 0;
    bool selected = false;
    int currentindex = 0;
    QStringList seriesdatalist = {QStringLiteral("001")};
    QStringList seriestextlist = {QStringLiteral("001")};
    TextItemProperty textProperty;

    bool isSwallowed() const { return crossRows == 0 && crossColumns == 0; }
    bool isVisible() const { return crossRows >= 1 && crossColumns >= 1; }

    // Every field, for comparing whole records.
    auto tied() const
    {
        return std::tie(rowIndex, columnIndex, crossColumns, crossRows, x, y, itemScaleWidth, itemScaleHeight,
                        itemCombineScaleWidth, itemCombineScaleHeight, selected, currentindex, seriesdatalist,
                        seriestextlist, textProperty);
    }
    bool operator==(const TableCellProperty &other) const { return tied() == other.tied(); }
    bool operator!=(const TableCellProperty &other) const { return !(*this == other); }
};

using TableCellRow = QList<TableCellProperty>;
using TableCellGrid = QList<TableCellRow>;
