#pragma once

#include "BaseGraph.h"
#include "LineItemProperty.h"

#include <QLineF>
#include <QList>
#include <QPointF>

// A straight line: a start point, an angle and a length. The start point is
// held in the paper's frame (pixels from the paper's top-left corner) and is
// also the item's position; the line is drawn from the start point whatever
// the position says. Angles are degrees counter-clockwise as the view shows
// them, 0 pointing right.
class LineItem : public BaseGraph
{
    Q_OBJECT
    Q_PROPERTY(double lineStartX READ lineStartX WRITE setLineStartX NOTIFY lineStartXChanged)
    Q_PROPERTY(double lineStartY READ lineStartY WRITE setLineStartY NOTIFY lineStartYChanged)
    Q_PROPERTY(double lineAngle READ lineAngle WRITE setLineAngle NOTIFY lineAngleChanged)
    Q_PROPERTY(double lineLength READ lineLength WRITE setLineLength NOTIFY lineLengthChanged)
    Q_PROPERTY(double lineEndX READ lineEndX WRITE setLineEndX NOTIFY lineEndXChanged)
    Q_PROPERTY(double lineEndY READ lineEndY WRITE setLineEndY NOTIFY lineEndYChanged)

public:
    // An end dragged this close to a multiple of 90 degrees snaps onto it.
    static constexpr double kSnapDegrees = 2.0;
    // A tool drag shorter than this draws a line of the click length.
    static constexpr double kShortestDrawnLength = 10.0;
    static constexpr double kClickLength = 50.0;

    explicit LineItem(QGraphicsItem *parent);

    // Applies a record; the end point always follows from start, angle and length.
    void setLineProperty(const LineItemProperty &property);
    void initProperty(const LineItemProperty &property);
    // The line's values now, the position being its start point.
    LineItemProperty lineProperty() const;

    double lineStartX() const { return m_start.x(); }
    double lineStartY() const { return m_start.y(); }
    double lineAngle() const { return m_angle; }
    double lineLength() const { return m_length; }
    double lineEndX() const { return m_end.x(); }
    double lineEndY() const { return m_end.y(); }
    QPointF lineStart() const { return m_start; }
    QPointF lineEnd() const { return m_end; }

    // The drawn line in item coordinates.
    QLineF itemLine() const;
    // Sets "w" and "h" to the drawn extent (never below the minimum size).
    void fitSizeToLine();
    // Moves an angle within the snap distance of 0, 90, 180 or 270 degrees onto
    // it (360 counts as 0); true when it moved.
    static bool snapAngle(double &degrees);
    // A line's start stays on the paper when its parent moves: every line below
    // the item, at any depth, has its start shifted by the item's move.
    static void shiftLineStartsBelow(const QGraphicsItem *item, const QPointF &delta);

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }
    QSizeF getMinimumSize() const override;
    QSizeF getDefaultSize() const override;
    // The line alone at printer dots, inset so that its stroke stays inside.
    QImage getItemImage(int dotsPerMM) override;
    // Draws from the point along the line's angle; widths in millimetres times scale.
    virtual void drawLine(QPainter *painter, const QPointF &start, double length, double scale);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void setLineStartX(double x);
    void setLineStartY(double y);
    void setLineAngle(double degrees);
    void setLineLength(double length);
    void setLineEndX(double x);
    void setLineEndY(double y);

signals:
    void lineStartXChanged(double x);
    void lineStartYChanged(double y);
    void lineAngleChanged(double degrees);
    void lineLengthChanged(double length);
    void lineEndXChanged(double x);
    void lineEndYChanged(double y);

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    enum EndPoint
    {
        NoEnd = 0,
        StartEnd = 1,
        FinishEnd = 2
    };

    void setStart(const QPointF &start);
    void updateEnd();
    // The scene origin of the paper frame the start point is measured in.
    QPointF frameOrigin() const;
    QPointF startInItem() const;
    QPen linePen(double width) const;
    void dragStart(const QPointF &pointer);
    void dragEnd(const QPointF &pointer);
    void paintOutOfParentWarning(QPainter *painter) const;
    void paintEndMarks(QPainter *painter) const;

    QPointF m_start;
    double m_angle = 0;
    double m_length = 0;
    QPointF m_end;
    LineItemProperty m_pressRecord;
    QPointF m_pressPosition;
    QList<const char *> m_savedPropertyNames;
};
