#pragma once

#include <QGraphicsRectItem>
#include <QObject>

// The height bracket beside the first label of the layout preview.
class PrivewpaperRight : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    explicit PrivewpaperRight(QGraphicsItem *parent = nullptr);

    void setHeightValue(double millimetres) { m_height = millimetres; }
    QString heightText() const;

    QRectF boundingRect() const override { return rect(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    double m_height = 0;
};
