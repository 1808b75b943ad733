#pragma once

#include <QStyledItemDelegate>

// Paints a record field cell, {text} or {text, search key} under Qt::UserRole,
// with every occurrence of the key marked in yellow under the text.
class CellTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CellTextDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The marks for the key in text inside the cell rectangle, last occurrence first.
    static QVector<QRect> markRects(const QRect &cell, const QString &text, const QString &key, const QFont &font);
    static QFont cellFont();
};
