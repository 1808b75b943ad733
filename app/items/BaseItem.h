#pragma once

#include <QByteArray>
#include <QGraphicsObject>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>
#include <QVector>

class QCursor;
class QPainter;
struct ResizePlan;

// Base of every label item. Its state lives in Qt properties whose names are
// also the keys of the property panel, the label document and the undo
// commands. Sizes and positions are scene pixels at the paper's "dpi".
class BaseItem : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(int itemtype READ itemtype WRITE setItemtype NOTIFY itemtypeChanged)
    Q_PROPERTY(double w READ w WRITE setW NOTIFY wChanged)
    Q_PROPERTY(double h READ h WRITE setH NOTIFY hChanged)
    Q_PROPERTY(bool lock READ lock WRITE setLock NOTIFY lockChanged)

public:
    // What a drag does, chosen by the handle under the pointer while hovering.
    enum InteractionKind
    {
        Move = 1,
        ResizeVertical = 2,
        ResizeHorizontal = 3,
        ResizeBDiagonal = 4,
        ResizeFDiagonal = 5
    };
    // Handle indexes, in the order of getResizeHandleRects.
    enum Handle
    {
        TopLeft,
        BottomRight,
        BottomLeft,
        TopRight,
        TopMiddle,
        BottomMiddle,
        LeftMiddle,
        RightMiddle
    };

    explicit BaseItem(QGraphicsItem *parent);

    int itemtype() const { return m_itemtype; }
    double w() const { return m_w; }
    double h() const { return m_h; }
    bool lock() const { return m_lock; }

    virtual void drawAlignmentGuides(QPainter *painter);
    virtual void snapToSiblings(const QPointF &delta);
    virtual void updateContent();
    virtual void adjustSizeToText();
    virtual void paintItem(QPainter *painter, QRectF rect) = 0;
    // Line widths given in millimetres are multiplied by pixelsPerMM.
    virtual void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) = 0;
    virtual QList<const char *> getSavedPropertyNames() const = 0;
    virtual QSizeF getMinimumSize() const;
    virtual QSizeF getDefaultSize() const;
    virtual QSizeF getTextSize(const QString &text) const;
    virtual bool getItemFlag() const;
    virtual double getTextHeight(double width) const;
    virtual bool acceptWidthChange(double currentWidth, double change);
    virtual bool acceptHeightChange(double currentHeight, double change);
    // The item alone as a 1-bit picture, as it prints, at that many dots per mm.
    virtual QImage getItemImage(int dotsPerMM);
    virtual QByteArray getItemBmpData(int dotsPerMM);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The label's paper: the top-most ancestor; null without a parent.
    QObject *getPaperItem() const;
    QRectF getBoundingRect() const { return boundingRect(); }
    // The bounding rectangle shrunk by half the stroke: where the content is drawn.
    QRectF getContentRect() const;
    QVector<QRectF> getResizeHandleRects() const;
    QPolygonF getResizeHandlePoints() const;
    static QRectF getPointRect(const QPointF &point);

    // Moves by (r.x, r.y) and sets "w" and "h" to the size, minimum applied.
    void moveAndResize(const QRectF &r);
    // Turns about the centre of the item's rectangle as it lies now.
    void setItemRotation(double degrees);
    void initDataSourceText();

    bool outOfPaperWarning() const { return m_outOfPaperWarning; }
    void setOutOfPaperWarning(bool on) { m_outOfPaperWarning = on; }
    bool resizedByMouse() const { return m_resizedByMouse; }
    // What a press would start at the last hover position, and which of the
    // two handles of that kind it is (0 for none).
    int interactionKind() const { return m_interactionKind; }
    int handleSide() const { return m_handleSide; }
    QString dataColumnKey() const { return m_dataColumnKey; }

    // Document-wide values read from the paper.
    double paperDpi() const;
    double paperZoom() const;
    int paperRotate() const;
    bool isPreview() const;

public slots:
    void setItemtype(int itemtype);
    void setW(double w);
    void setH(double h);
    void setLock(bool lock);
    void selectItemSlot();
    void cancelItemSelectedSlot();
    void boolValueChangedSlot(const char *key, bool value);
    void intValueChangedSlot(const char *key, int value);
    void doubleValueChangedSlot(const char *key, double value);
    void stringValueChangedSlot(const char *key, const QString &value);
    void boolListValueChangedSlot(const char *key, QList<bool> value);
    void intListValueChangedSlot(const char *key, QList<int> value);
    void stringListValueChangedSlot(const char *key, QStringList value);

signals:
    void itemtypeChanged(int itemtype);
    void wChanged(double w);
    void hChanged(double h);
    void lockChanged(bool lock);
    void checkAuthoritySignal();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

    // Writes entry "currentindex" of a list property; false when out of range.
    template <class T> bool setCurrentListEntry(const char *listKey, const T &value);
    // The paper's other direct children.
    QList<QGraphicsItem *> siblingItems() const;
    double strokeWidthPixels() const;
    // A cursor picture turned with the item as the view shows it: the item's
    // rotation plus the paper's, mirrored with the item.
    QCursor turnedCursor(int picture) const;
    // Takes the hover over a resize handle: cursor, kind and side. False when
    // the position is over no handle this item offers.
    bool hoverResizeHandle(const QPointF &pos);
    // The hover inside the item, away from its handles: the move cursor.
    virtual void hoverInside(const QPointF &itemPos);

    QPointF m_lastScenePos;
    bool m_pressed = false;
    bool m_dragged = false;
    int m_interactionKind = Move;
    int m_handleSide = 0;

private:
    void connectToCurrentScene();
    // Edits the HTML of a rich text item in its dialog, modally.
    void openRichTextEditor();
    void repaintCurrentScene() const;
    void paintSelection(QPainter *painter) const;
    void paintOutOfParentWarning(QPainter *painter) const;
    void paintEmptyContentWarning(QPainter *painter) const;
    QPen framePen(const QColor &color, Qt::PenStyle style) const;
    void setHandleCursor(int handle);
    void moveDraggedItems(const QPointF &delta, const QPointF &localDelta);
    bool resizeBy(const QPointF &localDelta, Qt::KeyboardModifiers modifiers);
    bool applyResize(const ResizePlan &plan);
    int currentHandle() const;
    QVector<int> liveHandles() const;
    void applyIntValue(const char *key, int value);
    bool setLengthFromPanel(const QString &key, double pixels);

    int m_itemtype = 0;
    double m_w = 0;
    double m_h = 0;
    bool m_lock = false;
    bool m_outOfPaperWarning = true;
    bool m_resizedByMouse = false;
    QString m_dataColumnKey;
    QList<QGraphicsItem *> m_dragItems;
    QList<QRectF> m_dragGeometry;
};

template <class T> bool BaseItem::setCurrentListEntry(const char *listKey, const T &value)
{
    const QVariant stored = property(listKey);
    if (!stored.isValid())
        return false;
    QList<T> list = stored.value<QList<T>>();
    const int index = property("currentindex").toInt();
    if (index < 0 || index >= list.size())
        return false;
    list[index] = value;
    setProperty(listKey, QVariant::fromValue(list));
    return true;
}
