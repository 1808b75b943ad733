#pragma once

#include "PreviewBracket.h"

#include <QGraphicsRectItem>
#include <QObject>

// The width bracket above the first label of the layout preview and, with
// several columns, the bracket of the column gap.
class Privewpaper : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    explicit Privewpaper(QGraphicsItem *parent = nullptr);

    void setGapRect(const QRectF &gap) { m_gap = gap; }
    QRectF gapRect() const { return m_gap; }
    // Lengths in the unit given, millimetres unless told otherwise.
    void setUnit(const QString &unit) { m_unit = unit; }
    void setWidthValue(double width) { m_width = width; }
    void setColumnCount(int columns) { m_columns = columns; }
    int columnCount() const { return m_columns; }
    void setColumnGap(double gap) { m_columnGap = gap; }

    QString widthText() const;
    QString gapText() const;

    QRectF boundingRect() const override { return rect(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_gap;
    QString m_unit = QLatin1String(PreviewBracket::millimetres);
    double m_width = 0;
    int m_columns = 0;
    double m_columnGap = 0;
};
