#pragma once

#include "BaseShape.h"
#include "TriangleItemProperty.h"

// An isosceles triangle in the item's rectangle, apex at the top centre.
class TriangleItem : public BaseShape
{
    Q_OBJECT

public:
    explicit TriangleItem(QGraphicsItem *parent);

    void initProperty(const TriangleItemProperty &property);

    // The triangle standing in a rectangle.
    static QPolygonF triangleIn(const QRectF &rect);

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }
    // An unfilled triangle is hit on its outline band only.
    QPainterPath shape() const override;

private:
    void paintTriangle(QPainter *painter, const QRectF &rect, const QPen &pen);

    QList<const char *> m_savedPropertyNames;
};
