#pragma once

#include "BaseGraph.h"

#include <QBrush>

// A closed figure: a stroke and a fill pattern.
class BaseShape : public BaseGraph
{
    Q_OBJECT
    Q_PROPERTY(int pattern READ pattern WRITE setPattern NOTIFY patternChanged)

public:
    explicit BaseShape(QGraphicsItem *parent);

    int pattern() const { return m_pattern; }
    // The fill of every shape: a Qt brush style in the default colour.
    QBrush fillBrush() const { return QBrush(Qt::BrushStyle(m_pattern)); }

public slots:
    void setPattern(int pattern);

signals:
    void patternChanged(int pattern);

private:
    int m_pattern = 1; // a Qt brush style: 0 no fill, 1 solid, higher the dense and hatch patterns
};
