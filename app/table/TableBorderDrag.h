#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>

class TableItem;

// Dragging the line between two columns or two rows of a table. The press
// finds the two cells that meet at the line and notes which cells lie before,
// after and across it; each step then resizes the column (row) before the
// line, shifts everything after it and grows the table by what it applied.
class TableBorderDrag
{
public:
    // The table's gestures that drag an inner line.
    static constexpr int kRowBorder = 6;
    static constexpr int kColumnBorder = 7;

    explicit TableBorderDrag(TableItem &table) : m_table(table) {}

    void begin(const QPointF &itemPos, bool columns);
    // (dx, dy) is the pointer's movement in the table's unrotated frame.
    void step(int mode, double dx, double dy);

private:
    // One axis of the drag: the cells before and after the line as grid
    // positions, with the sizes seen at the press.
    struct Axis
    {
        int before = -1;
        int after = -1;
        QList<QPoint> beforeCells;
        QList<QPoint> beforeMergedCells;
        QList<QPoint> afterCells;
        QList<QPoint> crossingCells;
        double pressedSize = 0;
        QList<double> pressedCombinedSizes;
    };
    void stepAxis(bool columns, double delta);

    TableItem &m_table;
    Axis m_columns;
    Axis m_rows;
};
