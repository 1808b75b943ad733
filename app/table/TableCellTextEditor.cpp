#include "TableCellTextEditor.h"

#include "BaseTextItem.h"
#include "TableItem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTimer>

void TableCellTextEditor::doubleClick(QGraphicsSceneMouseEvent *event)
{
    finish();
    if (m_table.isPreview())
        return;
    const TableCellProperty *hit = m_table.cellAt(event->scenePos());
    if (!hit)
        return;
    const TableCellProperty cell = *hit;
    m_table.selectCells(cell.rowIndex, cell.columnIndex, cell.rowIndex, cell.columnIndex);
    m_table.update();
    // Only fixed texts and serials are typed; data, date and time segments are not.
    const int kind = cell.textProperty.datasourcelist.value(cell.currentindex, -1);
    if (kind == 0 || kind == 2)
        open(cell);
}

void TableCellTextEditor::finishLater()
{
    // The typed text belongs to the cell chosen by the double click, whatever
    // the click that ends the edit selects.
    if (m_editor)
        QTimer::singleShot(0, this, &TableCellTextEditor::finish);
}

void TableCellTextEditor::open(const TableCellProperty &cell)
{
    // A child of the table: it lies over the cell, turns and moves with the
    // table, and the table stays drawn around it.
    auto *editor = new BaseTextItem(&m_table);
    editor->setObjectName(QStringLiteral("TableCellEditor"));
    m_editor = editor;
    m_editedCell = QPoint(cell.columnIndex, cell.rowIndex);
    connect(editor, &BaseTextItem::focusOutSignal, this,
            [this] { QTimer::singleShot(0, this, &TableCellTextEditor::finish); });
    connect(&m_table, &BaseTextBarcode::onKeyPressEventSignal, editor, &BaseTextItem::onKeyPressEventSlot);
    connect(&m_table, &BaseTextBarcode::onKeyReleaseEventSignal, editor,
            &BaseTextItem::onKeyReleaseEventSlot);
    const QRectF area = m_table.cellRect(cell);
    editor->setFont(m_table.cellFont(cell));
    editor->setPlainText(cell.textProperty.textlist.value(cell.currentindex));
    // Over the cell and nothing more: the text wraps and ends at its edges.
    editor->setFixedBox(area.size());
    editor->setPos(area.topLeft());
    editor->setBackground(true);
    QTextCursor cursor = editor->textCursor();
    cursor.select(QTextCursor::Document);
    editor->setTextCursor(cursor);
    editor->setTextInteractionFlags(Qt::TextEditorInteraction);
    editor->setFocus();
}

void TableCellTextEditor::finish()
{
    BaseTextItem *editor = m_editor;
    if (!editor)
        return;
    m_editor = nullptr;
    disconnect(editor, nullptr, this, nullptr);
    disconnect(&m_table, nullptr, editor, nullptr);
    const QString text = editor->toPlainText();
    if (QGraphicsScene *editorScene = editor->scene())
        editorScene->removeItem(editor);
    delete editor;

    const QPoint at = m_editedCell;
    m_editedCell = QPoint(-1, -1);
    m_table.update();
    TableCellGrid &cells = m_table.m_cells;
    if (at.y() < 0 || at.y() >= cells.size() || at.x() < 0 || at.x() >= cells.at(at.y()).size())
        return;
    const TableCellGrid before = cells;
    TableCellProperty &cell = cells[at.y()][at.x()];
    TextItemProperty &texts = cell.textProperty;
    const int ci = cell.currentindex;
    if (ci < 0 || ci >= texts.textlist.size() || texts.textlist.at(ci) == text)
        return;
    texts.textlist[ci] = text;
    // A serial's typed text is its start value as well.
    if (texts.datasourcelist.value(ci) == 2 && ci < cell.seriestextlist.size())
        cell.seriestextlist[ci] = text;
    if (cell.selected) {
        m_table.showFirstSelectedCell();
        m_table.rereadPanel("textlist");
    }
    m_table.pushCellsCommand(before);
}
