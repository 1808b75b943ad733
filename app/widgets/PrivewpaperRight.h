#pragma once

#include "PreviewBracket.h"

#include <QGraphicsRectItem>
#include <QObject>

// The height bracket beside the first label of the layout preview.
class PrivewpaperRight : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    explicit PrivewpaperRight(QGraphicsItem *parent = nullptr);

    // The height in the unit given, millimetres unless told otherwise.
    void setUnit(const QString &unit) { m_unit = unit; }
    void setHeightValue(double height) { m_height = height; }
    QString heightText() const;

    QRectF boundingRect() const override { return rect(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QString m_unit = QLatin1String(PreviewBracket::millimetres);
    double m_height = 0;
};
