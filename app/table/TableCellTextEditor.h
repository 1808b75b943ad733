#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class BaseTextItem;
class QGraphicsSceneMouseEvent;
class TableItem;
struct TableCellProperty;

// Typing into one cell of a table in place. A double click opens an editor
// over the cell; when the editor loses focus or the table is deselected, the
// typed text goes into that cell as one undo step and the editor goes away.
class TableCellTextEditor : public QObject
{
    Q_OBJECT

public:
    explicit TableCellTextEditor(TableItem &table) : m_table(table) {}

    void doubleClick(QGraphicsSceneMouseEvent *event);
    // Puts the typed text into the edited cell as one undo step.
    void finish();
    // Finishes once the event in progress is over; nothing when no editor is open.
    void finishLater();

private:
    void open(const TableCellProperty &cell);

    TableItem &m_table;
    QPointer<BaseTextItem> m_editor;
    QPoint m_editedCell = QPoint(-1, -1); // (column, row)
};
