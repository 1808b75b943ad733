#pragma once

#include "TableCellProperty.h"
#include "TableItemProperty.h"
#include "TextItem.h"

#include <QPainterPath>
#include <QSizeF>

#include <memory>

class TableBorderDrag;
class TableCellTextEditor;
class TableItemInteraction;

// A rectangle divided into a grid of cells by lines of one width. Every cell
// has its own segmented text, font and paragraph settings; rectangular blocks
// can be merged into one cell. The item's inherited text properties mirror the
// first selected cell, and panel edits of them go to every selected cell.
class TableItem : public TextItem
{
    Q_OBJECT
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(int column READ column WRITE setColumn NOTIFY columnChanged)
    Q_PROPERTY(double tablelinewidth READ tablelinewidth WRITE setTableLineWidth NOTIFY tabelLineWidthChanged)
    Q_PROPERTY(QString formDataJson READ formDataJson WRITE setFormDataJson NOTIFY formDataJsonChanged)
    Q_PROPERTY(bool tableHasMark READ tableHasMark WRITE settableHasMark NOTIFY tableHasMarkChanged)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(
        QList<int> datasourcelist READ datasourcelist WRITE setDatasourcelist NOTIFY datasourcelistChanged)

public:
    // Documents never come near these; they bound what a damaged one can ask for.
    static constexpr int kMaxRows = 200;
    static constexpr int kMaxColumns = 200;

    explicit TableItem(QGraphicsItem *parent);
    ~TableItem() override;

    int row() const { return m_row; }
    int column() const { return m_column; }
    double tablelinewidth() const { return m_tablelinewidth; }
    QString formDataJson() const;
    bool tableHasMark() const { return m_tableHasMark; }
    int alignment() const { return m_tableAlignment; }
    QList<int> datasourcelist() const { return m_tableDatasourcelist; }
    int selectedCellCount() const { return m_selectedCellCount; }

    void initProperty(const TableItemProperty &property);
    // Equal cells over the whole item, on a table whose grid is empty.
    void createGrid();
    void loadCellProperties(const TableCellProperty &cell);
    void showFirstSelectedCell();
    // Replaces the grid as a whole, mended to the invariants.
    void setCellRows(const TableCellGrid &rows);
    // Puts a recorded grid back (undo and redo): the item's own text
    // properties and the panel show its first selected cell again.
    void restoreCellRows(const TableCellGrid &rows);
    TableCellGrid getCells() const { return m_cells; }
    const TableCellGrid &cells() const { return m_cells; }

    // Spans a merged block's size, a plain cell its own, a swallowed one nothing.
    static QSizeF cellSize(const TableCellProperty &cell);
    QRectF cellRect(const TableCellProperty &cell) const;
    // The visible cell under a scene point; swallowed cells are never hit.
    const TableCellProperty *cellAt(const QPointF &scenePos) const;
    QPainterPath cellOutlinePath(const TableCellProperty &cell) const;
    QPainterPath outerBorderPath() const;
    QPainterPath columnBorderPath(const TableCellProperty &cell) const;
    QPainterPath rowBorderPath(const TableCellProperty &cell) const;
    bool isOnColumnBorder(const QPointF &itemPos) const;
    bool isOnRowBorder(const QPointF &itemPos) const;
    QFont cellFont(const TableCellProperty &cell) const;
    // The grid line width in screen pixels.
    double lineWidthPixels() const;

    bool canMergeCells() const;
    bool canSplitCells() const;
    bool hasDataSource(int kind) const;
    void clearCellSelection();
    // Selects the cells whose grid positions lie in the range (for the mouse
    // selection and for callers that pick cells directly).
    void selectCells(int top, int left, int bottom, int right);

    // The three cell actions; each is one undo step on the current scene.
    void mergeCells();
    void splitCells();
    void clearCellContents();

    // Print-time data. Before a job the designed texts become the start texts;
    // per label, data segments take the record's value and serial segments
    // their value for the label; after a successful job remembered serials
    // move on to the first value after the job.
    void syncCellTextLists();
    void setRecordData(const QMap<QString, QStringList> &columns, const int &record, int &current,
                       const int &count);
    void updateSerialData(const int &count);

    // Scales every cell for a change of the item size by (dw, dh); called
    // before "w" and "h" change.
    Q_INVOKABLE void resizeCells(double dw, double dh);
    void updateCellGeometry();

    // Cell selection by the mouse: a click toggles the cell under the point
    // (others cleared unless additive); a drag grows the range from the anchor.
    bool selectCellAt(const QPointF &scenePos, bool additive);
    bool selectCellRange(const QPointF &scenePos);

    // Dragging the line between two columns (mode 7) or rows (mode 6): the
    // column or row before it changes size down to 1 mm, everything after it
    // shifts, and "w" or "h" follows by the amount applied.
    void beginColumnBorderDrag(const QPointF &itemPos);
    void beginRowBorderDrag(const QPointF &itemPos);
    void dragBorder(int mode, double dx, double dy);

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_persistNames; }
    QSizeF getMinimumSize() const override;
    QSizeF minimumCellSize() const;
    QSizeF getDefaultSize() const override;
    // The height of a row that holds one line of a new cell's text between
    // grid lines of the given width.
    double newCellTextRowHeight(double lineMM) const;

public slots:
    void setRow(int n);
    void setColumn(int n);
    void setTableLineWidth(double mm);
    void setFormDataJson(const QString &) {}
    void settableHasMark(bool on) { m_tableHasMark = on; }
    void setAlignment(int alignment);
    void setDatasourcelist(const QList<int> &kinds);

    void wChangedSlot(double) {}
    void hChangedSlot(double) {}
    void fontFamilyChangedSlot(const QString &family);
    void fontSizeChangedSlot(double size);
    void fontBoldChangedSlot(bool bold);
    void fontItalicChangedSlot(bool italic);
    void fontUnderlineChangedSlot(bool underline);
    void fontStrikeoutChangedSlot(bool strikeout);
    void fontLetterSpacingChangedSlot(double spacing);
    void lineSpacingChangedSlot(double spacing);
    void stretchChangedSlot(int stretch);
    void blackgroundChangedSlot(bool on);
    void hormirrorChangedSlot(bool mirrored);
    void alignmentChangedSlot(int alignment);
    void textListChangedSlot(const QStringList &texts);
    void dataSourceListChangedSlot(const QList<int> &kinds);
    void keyinputlistChangedSlot(const QList<int> &values);
    void promptnamelistChangedSlot(const QStringList &names);
    void promptindexlistChangedSlot(const QList<int> &values);
    void memorylistChangedSlot(const QList<bool> &values);
    void currentindexChangedSlot(int index);
    void currentDataListChangedSlot(const QStringList &columns);
    void seriesdatalistChangedSlot(const QStringList &values);
    void seriestextlistChangedSlot(const QStringList &values);
    void addOrSubListChangedSlot(const QList<int> &values);
    void repeatListChangedSlot(const QList<int> &values);
    void intervalListChangedSlot(const QList<int> &values);
    void dateFormatListChangedSlot(const QList<int> &values);
    void yearListChangedSlot(const QList<int> &values);
    void monthListChangedSlot(const QList<int> &values);
    void dayListChangedSlot(const QList<int> &values);
    void timeFormatListChangedSlot(const QList<int> &values);
    void hourListChangedSlot(const QList<int> &values);
    void minuteListChangedSlot(const QList<int> &values);
    void secondListChangedSlot(const QList<int> &values);
    void sharefiedldlistNameChangedSlot(const QStringList &names);

signals:
    void rowChanged(int n);
    void columnChanged(int n);
    void tabelLineWidthChanged(double mm);
    void formDataJsonChanged(const QString &json);
    void tableHasMarkChanged(bool on);
    void alignmentChanged(int alignment);
    void datasourcelistChanged(const QList<int> &kinds);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // Edits the text of the cell under the pointer in place, over the cell.
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // The mouse gestures, the typing into a cell, the inner-line drag, the cell
    // actions and the segment texts work on the grid and on the base item's
    // gesture state directly.
    friend class TableBorderDrag;
    friend class TableCellActions;
    friend class TableCellSegments;
    friend class TableCellTextEditor;
    friend class TableItemInteraction;

    void hoverInside(const QPointF &itemPos) override;

    template <class Write> void forSelectedCells(Write write)
    {
        for (TableCellRow &cellsOfRow : m_cells)
            for (TableCellProperty &cell : cellsOfRow)
                if (cell.selected)
                    write(cell);
    }
    void connectCellSlots();
    void disconnectCellSlots();
    void showCellValues(const TableCellProperty &cell);
    void addColumns(int n);
    void addRows(int n);
    double removeColumns(int k);
    double removeRows(int k);
    // Brings any grid back to the invariants: row × column cells with their
    // indexes, spans inside the grid, no overlapping blocks, every swallowed
    // cell covered by a block, combined sizes equal to the covered sizes.
    void normalizeGrid();
    void pushCellsCommand(const TableCellGrid &before);
    QPointF origin() const;
    void paintCells(QPainter *painter, const QPointF &origin, double scale, double lineWidth, bool forOutput);
    void rereadPanel(const char *key, bool enabled = true) const;
    QString documentVersion() const;

    TableCellGrid m_cells;
    std::unique_ptr<TableItemInteraction> m_interaction;
    std::unique_ptr<TableBorderDrag> m_borderDrag;
    std::unique_ptr<TableCellTextEditor> m_cellEditor;
    QList<const char *> m_persistNames;
    bool m_cellSlotsConnected = false;
    int m_row = 1;
    int m_column = 1;
    double m_tablelinewidth = 0;
    int m_selectedCellCount = 0;
    bool m_tableHasMark = false;
    int m_tableAlignment = 0;
    QList<int> m_tableDatasourcelist = {0};
};
