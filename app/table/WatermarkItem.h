#pragma once

#include "TextItem.h"

#include <QColor>

// A faint, tilted text over the whole label on preview and export scenes: the
// text in a colour with an opacity, turned about its own centre. It is never
// made by a designer tool nor saved with the label.
class WatermarkItem : public TextItem
{
    Q_OBJECT
    Q_PROPERTY(QString textcolor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(int alpha READ alpha WRITE setAlpha NOTIFY alphaChanged)
    Q_PROPERTY(int angle READ angle WRITE setAngle NOTIFY angleChanged)

public:
    static constexpr int kItemType = 1000;

    explicit WatermarkItem(QGraphicsItem *parent);

    QString textColor() const { return m_textColor; }
    int alpha() const { return m_alpha; }
    int angle() const { return m_angle; }
    // The colour the text is drawn in: the named colour at the opacity.
    QColor penColor() const;

    // Fits the box to the one-line text rectangle at the font size when the
    // alignment asks for it (4); the drawing keeps the text item's alignment.
    void setAlignment(int alignment);

    void paintItem(QPainter *painter, QRectF rect) override;
    void paintItemForPrint(QPainter *painter, QRectF rect, double pixelsPerMM) override;
    QSizeF getDefaultSize() const override;

public slots:
    void setTextColor(const QString &color);
    void setAlpha(int alpha);
    void setAngle(int angle);

signals:
    void textColorChanged(const QString &color);
    void alphaChanged(int alpha);
    void angleChanged(int angle);

private:
    void paintText(QPainter *painter, const QRectF &rect, double scale, bool forOutput);

    QString m_textColor;
    int m_alpha = 0;
    int m_angle = 0;
    int m_ownAlignment = 0;
};
