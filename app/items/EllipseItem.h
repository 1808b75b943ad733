#pragma once

#include "BaseShape.h"
#include "EllipseItemProperty.h"

// An ellipse (or circle) inscribed in the item's rectangle.
class EllipseItem : public BaseShape
{
    Q_OBJECT

public:
    explicit EllipseItem(QGraphicsItem *parent);

    void initProperty(const EllipseItemProperty &property);

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }
    // An unfilled ellipse lets clicks inside its stroke through to what lies below.
    QPainterPath shape() const override;

private:
    void paintEllipse(QPainter *painter, const QRectF &rect, const QPen &pen);

    QList<const char *> m_savedPropertyNames;
};
