/*
 * A proxy style that changes menus in three ways. The frame of a widget named "CustomMenu" is
 * painted by stretching the shadow picture with nineSlice. The small-icon size and the menu panel
 * width are fixed at 20 and 6 pixels. Every CE_MenuItem is painted by drawMenuItem in the class's
 * colours, with separators handed to drawSeparator, while all other elements go to the base style
 * unchanged. drawMenuItem paints in layers: background, selection fill, check box or checked-icon
 * panel, icon, shortcut and text, then the submenu arrow.
 */
#include "CCustomStyle.h"

#include <QComboBox>
#include <QPainter>
#include <QStyleOptionMenuItem>

const QColor CCustomStyle::ItemBackground(248, 248, 248);
const QColor CCustomStyle::SelectedFill(209, 230, 255);
const QColor CCustomStyle::SeparatorLine(237, 237, 237);
const QColor CCustomStyle::TextPen(85, 85, 85);
const QColor CCustomStyle::DisabledText(153, 153, 153);
const QColor CCustomStyle::SubMenuArrow(156, 156, 156);

namespace {

// Source rows and columns 0-9, 10-18 and 19 to the end cut the shadow picture.
const int Corner = 10;
const int CentreEnd = 19;

// These are the values pixelMetric returns. The panel width sets the thickness of the menu frame,
// which is where the shadow is drawn.
const int SmallIconSize = 20;
const int MenuPanelWidth = 6;

QColor halfMix(const QColor &a, const QColor &b)
{
    // Each channel is halved with integer division before the sum, and alpha is not carried over.
    // ItemBackground mixed with SelectedFill gives 124+104, 124+115 and 124+127, which is (228,
    // 239, 251).
    return QColor(a.red() * 50 / 100 + b.red() * 50 / 100, a.green() * 50 / 100 + b.green() * 50 / 100,
                  a.blue() * 50 / 100 + b.blue() * 50 / 100);
}

} // namespace

// The path is relative, so the picture is read once, at construction, from the current folder.
CCustomStyle::CCustomStyle() : m_shadow(QStringLiteral("box-shadow.png")) {}

QPixmap CCustomStyle::nineSlice(const QPixmap &source, const QSize &target)
{
    QPixmap result(target);
    // The result is filled transparent first, so it comes back fully clear for a null source or an
    // empty size. Pieces skipped for lack of room also stay clear.
    result.fill(QColor(255, 255, 255, 0));
    if (source.isNull() || target.isEmpty())
        return result;

    const int sourceW = source.width(), sourceH = source.height();
    // The far corner starts so that it keeps its source width, sourceW minus 19. For a 30-pixel
    // source and a 200-pixel target, dx is 189, giving columns 0 to 9, 10 to 188 and 189 to 199.
    const int dx = target.width() - sourceW + CentreEnd;
    const int dy = target.height() - sourceH + CentreEnd;
    const int sourceCols[4] = {0, Corner, CentreEnd, sourceW};
    const int sourceRows[4] = {0, Corner, CentreEnd, sourceH};
    const int targetCols[4] = {0, Corner, dx, target.width()};
    const int targetRows[4] = {0, Corner, dy, target.height()};

    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A QRect built from two points includes both of them, hence the minus one on each far
            // edge.
            const QRect from(QPoint(sourceCols[column], sourceRows[row]),
                             QPoint(sourceCols[column + 1] - 1, sourceRows[row + 1] - 1));
            const QRect to(QPoint(targetCols[column], targetRows[row]),
                           QPoint(targetCols[column + 1] - 1, targetRows[row + 1] - 1));
            // A target smaller than the picture's corners leaves no room for the middle pieces.
            if (from.isValid() && to.isValid())
                painter.drawPixmap(to, source, from);
        }
    }
    return result;
}

void CCustomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    // Only widgets with the object name "CustomMenu", which CCustomMenu sets, get the shadow
    // frame; other widgets using this style keep the base frame.
    if (element == PE_FrameMenu && !m_shadow.isNull() && widget &&
        widget->objectName() == QLatin1String("CustomMenu")) {
        painter->save();
        // The stretched picture is rebuilt on every paint at the frame's current size.
        painter->drawPixmap(option->rect, nineSlice(m_shadow, option->rect.size()));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int CCustomStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_SmallIconSize:
        return SmallIconSize;
    case PM_MenuPanelWidth:
        return MenuPanelWidth;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void CCustomStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element != CE_MenuItem) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    // An option that is not a menu-item option draws nothing at all, rather than falling back to
    // the base style.
    if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
        drawMenuItem(item, painter, widget);
    painter->restore();
}

void CCustomStyle::drawSeparator(const QStyleOptionMenuItem *item, QPainter *painter) const
{
    const QRect r = item->rect;
    int textWidth = 0;
    if (!item->text.isEmpty()) {
        painter->setFont(item->font);
        proxy()->drawItemText(painter, r.adjusted(5, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              item->palette, item->state & State_Enabled, item->text, QPalette::Text);
        // The 5 pixels leave a gap after the title. A 40-pixel title in an item from 0 to 140 puts
        // the line from 50 to 135 when laid out left to right.
        textWidth = item->fontMetrics.horizontalAdvance(item->text) + 5;
    }
    const int cy = (r.top() + r.bottom()) / 2;
    painter->setPen(SeparatorLine);
    if (item->direction == Qt::RightToLeft)
        painter->drawLine(r.left() + 5, cy, r.right() - 5 - textWidth, cy);
    else
        painter->drawLine(r.left() + 5 + textWidth, cy, r.right() - 5, cy);
}

void CCustomStyle::drawMenuItem(const QStyleOptionMenuItem *item, QPainter *painter,
                                const QWidget *widget) const
{
    const QRect r = item->rect;
    painter->setPen(ItemBackground);
    painter->setBrush(ItemBackground);
    painter->fillRect(r, ItemBackground);

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        drawSeparator(item, painter);
        return;
    }

    const bool enabled = item->state & State_Enabled;
    // Selection counts only on enabled items, so a disabled item never gets the highlight.
    const bool selected = (item->state & State_Selected) && enabled;
    const bool checked = item->checked;
    const bool checkable = item->checkType != QStyleOptionMenuItem::NotCheckable;
    if (selected)
        painter->fillRect(QRect(QPoint(0, 0), QPoint(r.right() + 12, r.bottom())), SelectedFill);

    const int cy = (r.top() + r.bottom()) / 2;
    const auto *combo = qobject_cast<const QComboBox *>(widget);
    // Menus reserve an icon column of at least 20 pixels. Combo popups reserve none for an item
    // without an icon, so their text starts near the left.
    int iconColumn = qMax(item->maxIconWidth, 20);
    if (combo) {
        iconColumn = item->icon.isNull() ? 0 : item->maxIconWidth;
    } else {
        // A 14 by 14 box 7 pixels in from the item's start, centred on its middle line, and
        // mirrored by visualRect for right-to-left layouts.
        const QRect checkRect = visualRect(
            item->direction, r, QRect(QPoint(r.left() + 7, cy - 6), QPoint(r.left() + 20, cy + 7)));
        // Only non-exclusive checkable items without an icon get a box. Exclusive items get no
        // indicator here, and a checked item with an icon gets a sunken panel behind its icon
        // instead.
        if (checkable && item->checkType == QStyleOptionMenuItem::NonExclusive && item->icon.isNull()) {
            // A button option: styles draw their check box indicator only from one.
            QStyleOptionButton box;
            // Copies the shared option fields, such as the palette, direction and font metrics,
            // before the rectangle and state are overridden.
            box.QStyleOption::operator=(*item);
            box.rect = checkRect;
            // Only the enabled bit survives, plus On or Off, so the box is never drawn as selected
            // or hovered.
            box.state = (item->state & State_Enabled) | (checked ? State_On : State_Off);
            proxy()->drawPrimitive(PE_IndicatorCheckBox, &box, painter, widget);
        }
    }

    const QRect iconCell =
        visualRect(item->direction, r, QRect(r.left() + 4, r.top(), iconColumn, r.height()));
    if (!item->icon.isNull()) {
        // Disabled takes priority over selected, so a disabled item's icon is never drawn in
        // active mode.
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : selected ? QIcon::Active : QIcon::Normal;
        const QIcon::State state = checked ? QIcon::On : QIcon::Off;
        // Combo popups use the combo's own icon size, and menus use the small-icon size from the
        // style, which is 20.
        const int size =
            combo ? combo->iconSize().width() : proxy()->pixelMetric(PM_SmallIconSize, item, widget);
        const QSize iconSize = combo ? combo->iconSize() : QSize(size, size);
        painter->setPen(TextPen);
        if (checkable && checked) {
            QStyleOptionMenuItem panel = *item;
            panel.rect = iconCell;
            panel.state |= State_Sunken;
            if (selected)
                panel.palette.setColor(QPalette::Button, halfMix(ItemBackground, SelectedFill));
            proxy()->drawPrimitive(PE_PanelButtonCommand, &panel, painter, widget);
        }
        const QPixmap pixmap = item->icon.pixmap(iconSize, mode, state);
        // Dividing by the device pixel ratio gives the logical size, so a 40 by 40 pixmap at ratio
        // 2 is centred as a 20 by 20 rectangle.
        QRect pixmapRect(QPoint(0, 0), pixmap.size() / pixmap.devicePixelRatio());
        pixmapRect.moveCenter(iconCell.center());
        painter->drawPixmap(pixmapRect.topLeft(), pixmap);
    }

    const QColor textColor = enabled ? TextPen : DisabledText;
    // The text starts 12 pixels past the icon column and sits 8 pixels in from the top and bottom.
    // With an item 141 wide, a 20-pixel column and no tab width, it starts 32 pixels in and is 95
    // wide.
    const QRect textRect = visualRect(item->direction, r,
                                      QRect(r.left() + iconColumn + 12, r.top() + 8,
                                            r.width() - iconColumn - 26 - item->tabWidth, r.height() - 16));
    if (!item->text.isEmpty()) {
        int flags =
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic;
        // Mnemonic underlines are shown or hidden as the style's shortcut hint says; the ampersand
        // itself is always consumed.
        if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget))
            flags |= Qt::TextHideMnemonic;
        const bool etch = !enabled && !selected && proxy()->styleHint(SH_EtchDisabledText, item, widget);
        QString label = item->text;
        // The text after the first tab is the shortcut, drawn from the text area's right end to
        // the item's right edge. "Copy\tCtrl+C" draws "Ctrl+C" there and then paints "Copy" as the
        // label.
        const int tab = label.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            const QString shortcut = label.mid(tab + 1);
            const QRect shortcutRect = visualRect(
                item->direction, r, QRect(textRect.topRight(), QPoint(r.right(), textRect.bottom())));
            if (etch) {
                painter->setPen(TextPen);
                painter->drawText(shortcutRect.translated(1, 1), flags, shortcut);
            }
            painter->setPen(textColor);
            painter->drawText(shortcutRect, flags, shortcut);
            label = label.left(tab);
        }
        QFont font = item->font;
        // A font given in pixels, as CCustomMenu's is, becomes the point size it actually renders
        // at.
        font.setPointSize(QFontInfo(font).pointSize());
        if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
            font.setWeight(QFont::Bold);
        painter->setFont(font);
        if (etch) {
            painter->setPen(item->palette.light().color());
            painter->drawText(textRect.translated(1, 1), flags, label);
        }
        painter->setPen(textColor);
        painter->drawText(textRect, flags, label);
    }

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow is a square half the item's height less 2 pixels. A 36-pixel item gives 16
        // pixels, placed 2 pixels in from the right and centred vertically.
        const int d = (r.height() - 4) / 2;
        const QRect arrowRect =
            visualRect(item->direction, r, QRect(r.right() - 2 - d, r.top() + r.height() / 2 - d / 2, d, d));
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = arrowRect;
        // The state is reset to enabled or nothing, so a selected item's arrow is not drawn as
        // selected.
        arrow.state = enabled ? State_Enabled : State_None;
        arrow.palette.setColor(QPalette::ButtonText, SubMenuArrow);
        proxy()->drawPrimitive(item->direction == Qt::RightToLeft ? PE_IndicatorArrowLeft
                                                                  : PE_IndicatorArrowRight,
                               &arrow, painter, widget);
    }
}
