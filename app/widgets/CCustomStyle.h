#pragma once

#include <QPixmap>
#include <QProxyStyle>

class QStyleOptionMenuItem;

// The style of every CCustomMenu: the menu frame as a soft shadow stretched from
// a nine-slice picture, and menu items painted in the program's own colours.
class CCustomStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Loads "box-shadow.png" from the current folder (the program's folder); a
    // missing picture leaves the base style's frame.
    CCustomStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    const QPixmap &shadowPicture() const { return m_shadow; }

    // The picture stretched to the size: its 10-pixel corners keep their size,
    // its edges stretch along their length and its centre both ways.
    static QPixmap nineSlice(const QPixmap &source, const QSize &target);

    static const QColor ItemBackground;
    static const QColor SelectedFill;
    static const QColor SeparatorLine;
    static const QColor TextPen;
    static const QColor DisabledText;
    static const QColor SubMenuArrow;

private:
    void drawMenuItem(const QStyleOptionMenuItem *item, QPainter *painter, const QWidget *widget) const;
    void drawSeparator(const QStyleOptionMenuItem *item, QPainter *painter) const;

    QPixmap m_shadow;
};
