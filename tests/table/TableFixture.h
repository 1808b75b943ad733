#pragma once

#include "LabelFixture.h"
#include "PaperItem.h"
#include "TableItem.h"
#include "TableItemProperty.h"

// A table of equal cells on the fixture's 40 × 30 mm paper, made as the tool
// makes one but at a chosen size.
inline TableItem *addTable(LabelFixture &label, int rows, int columns, const QRectF &rect,
                           double lineMM = 0.5)
{
    auto *table = new TableItem(label.paper());
    TableItemProperty property;
    property.x = rect.x();
    property.y = rect.y();
    property.w = rect.width();
    property.h = rect.height();
    property.row = rows;
    property.column = columns;
    property.tablelinewidth = lineMM;
    table->initProperty(property);
    table->createGrid();
    return table;
}

inline const TableCellProperty &cellOf(const TableItem *table, int row, int column)
{
    return table->cells().at(row).at(column);
}

// The middle of a cell, in scene coordinates, where a click selects it.
inline QPointF cellCentre(const TableItem *table, int row, int column)
{
    const TableCellProperty &cell = cellOf(table, row, column);
    const QSizeF size = TableItem::cellSize(cell);
    return table->mapToScene(table->boundingRect().topLeft() +
                             QPointF(cell.x + size.width() / 2, cell.y + size.height() / 2));
}
