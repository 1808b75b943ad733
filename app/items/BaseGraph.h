#pragma once

#include "BaseItem.h"

#include <QPen>

// A stroked figure: line style and width. The minimum size follows the stroke.
class BaseGraph : public BaseItem
{
    Q_OBJECT
    Q_PROPERTY(int linetype READ linetype WRITE setLinetype NOTIFY linetypeChanged)
    Q_PROPERTY(double linewidth READ linewidth WRITE setLinewidth NOTIFY linewidthChanged)

public:
    explicit BaseGraph(QGraphicsItem *parent);

    static constexpr int kMaxLinetype = 4; // dash-dot-dot

    int linetype() const { return m_linetype; }
    double linewidth() const { return m_linewidth; }

    // The stroke of every figure: style "linetype" + 1, width in output units.
    QPen strokePen(double width) const;
    QPen screenPen() const;
    QPen printPen(double pixelsPerMM) const;

public slots:
    // A style outside 0 to 4 (a damaged or hostile document) reads as solid:
    // the pen style is linetype + 1, and no other number is a line.
    void setLinetype(int linetype);
    void setLinewidth(double linewidth);
    void linewidthChangedSlot(double linewidth);

signals:
    void linetypeChanged(int linetype);
    void linewidthChanged(double linewidth);

private:
    int m_linetype = 0;       // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot
    double m_linewidth = 0.2; // millimetres
};
