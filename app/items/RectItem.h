#pragma once

#include "BaseShape.h"
#include "RectItemProperty.h"

// A rectangle, its corners rounded by "radius" (millimetres).
class RectItem : public BaseShape
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit RectItem(QGraphicsItem *parent);

    void initProperty(const RectItemProperty &property);

    double radius() const { return m_radius; }
    // The roundness a corner of that radius takes on a side: the percentage of
    // half the side, as rounded rectangles count it (0 for an empty side).
    static int roundness(double radius, double side);

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }
    // An unfilled rectangle is hit on its outline band only.
    QPainterPath shape() const override;

public slots:
    void setRadius(double radius);

signals:
    void radiusChanged(double radius);

private:
    void paintRect(QPainter *painter, const QRectF &rect, QPen pen, double radius, const QSizeF &size);

    double m_radius = 0;
    QList<const char *> m_savedPropertyNames;
};
