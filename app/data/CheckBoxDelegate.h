#pragma once

#include <QStyledItemDelegate>

// Paints the check cell of a record row and toggles it on a press. The cell
// holds {check state 0 or 2, enabled 0 or 1} under Qt::UserRole.
class CheckBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CheckBoxDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void clicked(bool cliecked, int row, int col);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
