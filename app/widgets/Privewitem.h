#pragma once

#include <QGraphicsRectItem>
#include <QImage>
#include <QObject>

// One label of the layout preview, in its shape, colour or picture.
class Privewitem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
public:
    explicit Privewitem(QGraphicsItem *parent = nullptr);

    void setShape(int shape) { m_shape = shape; }
    int shapeIndex() const { return m_shape; }
    void setColorName(const QString &color) { m_color = color; }
    void setPicture(const QImage &picture) { m_picture = picture; }

    QRectF boundingRect() const override { return rect(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The fill: the named colour (white when it names none), white under a picture.
    QColor fillColor() const;

private:
    int m_shape = 0;
    QString m_color = QStringLiteral("#ffffff");
    QImage m_picture;
};
