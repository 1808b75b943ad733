#include "WatermarkItem.h"

#include "TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

namespace {

struct WatermarkOption
{
    Qt::Alignment screen;
    Qt::Alignment output;
    QTextOption::WrapMode wrap;
    bool stretched;
};

// By the text item's alignment; other values keep a default option.
const WatermarkOption kOptions[] = {
    {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter, QTextOption::WrapAnywhere, false},
    {Qt::AlignCenter, Qt::AlignCenter, QTextOption::WrapAnywhere, false},
    {Qt::AlignRight | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter, QTextOption::WrapAnywhere, false},
    {Qt::AlignJustify | Qt::AlignVCenter, Qt::AlignJustify | Qt::AlignVCenter, QTextOption::NoWrap, true},
    {Qt::AlignJustify | Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
     QTextOption::NoWrap, true},
};

} // namespace

WatermarkItem::WatermarkItem(QGraphicsItem *parent) : TextItem(parent) {}

QColor WatermarkItem::penColor() const
{
    QColor color;
    color.setNamedColor(m_textColor);
    color.setAlpha(m_alpha * 255 / 100);
    return color;
}

void WatermarkItem::setTextColor(const QString &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    emit textColorChanged(color);
    update();
}

void WatermarkItem::setAlpha(int alpha)
{
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    emit alphaChanged(alpha);
    update();
}

void WatermarkItem::setAngle(int angle)
{
    if (angle == m_angle)
        return;
    m_angle = angle;
    emit angleChanged(angle);
    setTransformOriginPoint(boundingRect().center());
    setRotation(angle);
    update();
}

void WatermarkItem::setAlignment(int alignment)
{
    if (alignment == m_ownAlignment)
        return;
    m_ownAlignment = alignment;
    if (alignment != AlignFitToText || textlist().join(QString()).isEmpty())
        return;
    const QRectF r = getTextRect(fontsize(), 0);
    setW(r.width());
    setH(r.height());
}

QSizeF WatermarkItem::getDefaultSize() const
{
    const TextItemProperty defaults;
    QFont font;
    font.setFamily(defaults.fontfamily);
    font.setPointSizeF(defaults.fontsize);
    return QFontMetricsF(font).boundingRect(placeholderText()).size();
}

void WatermarkItem::paintItem(QPainter *painter, QRectF rect)
{
    paintText(painter, rect, 1, false);
}

void WatermarkItem::paintItemForPrint(QPainter *painter, QRectF rect, double)
{
    if (w() <= 0 || h() <= 0)
        return;
    paintText(painter, rect, std::max(rect.height() / h(), rect.width() / w()), true);
}

void WatermarkItem::paintText(QPainter *painter, const QRectF &rect, double scale, bool forOutput)
{
    QTextOption option;
    double sx = 1;
    const int mode = TextItem::alignment();
    if (mode >= 0 && mode < int(std::size(kOptions))) {
        option.setAlignment(forOutput ? kOptions[mode].output : kOptions[mode].screen);
        option.setWrapMode(kOptions[mode].wrap);
        if (kOptions[mode].stretched && stretch() != 0)
            sx = stretch() / 100.0;
    }
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter->setPen(penColor());
    const QFont font = getItemFont();
    painter->setFont(font);
    const QString text = textlist().join(QString());
    painter->save();
    painter->translate(rect.topLeft());
    painter->scale(sx * scale, scale);
    painter->translate(-rect.topLeft());
    // In output the text is laid out at the item's own size and scaled up.
    const double width = forOutput ? w() : rect.width();
    const double height = forOutput ? h() : rect.height();
    CoreMethod::qt_format_text(font, QRectF(rect.x(), rect.y(), width / sx + fontletterspacing(), height), 0,
                               &option, text, nullptr, 0, nullptr, 0, painter, linespacing());
    painter->restore();
}
