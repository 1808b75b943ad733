/*
 * Paints a table cell normally, without its focus frame. Then, when the index's UserRole holds a
 * string list of text and key, it fills yellow rectangles behind each occurrence of the key and
 * redraws the text in grey over them. markRects places the marks by measuring the text before each
 * occurrence with the same font and alignment as the drawn text.
 */
#include "CellTextDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {
constexpr Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;

QPalette cellPalette()
{
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Text, QColor(103, 111, 119));
    return palette;
}

QRect styleTextRect(const QRect &cell, const QFont &font, const QString &text)
{
    return QApplication::style()->itemTextRect(QFontMetrics(font), cell, textAlignment, true, text);
}
} // namespace

CellTextDelegate::CellTextDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QFont CellTextDelegate::cellFont()
{
    // paint and markRects must use this same font, or the marks drift away from the letters.
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return font;
}

QVector<QRect> CellTextDelegate::markRects(const QRect &cell, const QString &text, const QString &key,
                                           const QFont &font)
{
    QVector<QRect> marks;
    if (key.isEmpty())
        return marks;
    const QFontMetrics metrics(font);
    // Occurrences are found from last to first, overlapping ones included: in "aaa" the key "aa"
    // gives 1, then 0. After position 0 the step yields -1 and the loop ends.
    for (int at = text.lastIndexOf(key); at >= 0; at = at > 0 ? text.lastIndexOf(key, at - 1) : -1) {
        if (at == 0) {
            marks.append(styleTextRect(cell, font, key));
            continue;
        }
        // Example: in "abcab" with key "ab", the mark for the occurrence at 3 starts after the
        // width of "abc".
        const QRect prefix = styleTextRect(cell, font, text.left(at));
        marks.append(QRect(cell.left() + prefix.width(), prefix.top(), metrics.horizontalAdvance(key),
                           prefix.height()));
    }
    return marks;
}

void CellTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Clearing the focus state keeps the style from drawing a focus rectangle.
    cell.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, cell, index);

    const QStringList value = index.data(Qt::UserRole).toStringList();
    if (value.isEmpty())
        return;
    const QFont font = cellFont();
    painter->save();
    painter->setFont(font);
    const QString &text = value.at(0);
    if (value.size() >= 2) {
        const QString &key = value.at(1);
        // A key absent from the text leaves the default painting alone, while a list holding only
        // the text redraws it unmarked.
        if (!text.contains(key)) {
            painter->restore();
            return;
        }
        const QColor yellow(255, 255, 0);
        painter->setPen(QPen(yellow, 1, Qt::SolidLine));
        painter->setBrush(yellow);
        for (const QRect &mark : markRects(option.rect, text, key, font))
            painter->drawRect(mark);
    }
    QApplication::style()->drawItemText(painter, option.rect, textAlignment, cellPalette(), true, text,
                                        QPalette::Text);
    painter->restore();
}
