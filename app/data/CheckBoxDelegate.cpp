/*
 * Draws a check box on top of the normal cell background and flips it when the cell is pressed.
 * Both paint and editorEvent read the two-entry list under Qt::UserRole. editorEvent writes the
 * flipped list back through the model and emits clicked, so the next paint shows the new state.
 */
#include "CheckBoxDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CheckBoxDelegate::CheckBoxDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void CheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Dropping the focus flag keeps the base paint from drawing a focus frame under the box.
    cell.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, cell, index);

    QStyleOptionButton box;
    box.rect = option.rect;
    box.iconSize = QSize(20, 20);
    const QVariantList value = index.data(Qt::UserRole).toList();
    // A value that is not a two-entry list leaves box.state empty, so the box draws unchecked and
    // disabled.
    if (value.size() == 2) {
        box.state = value.at(0).toInt() == 2 ? QStyle::State_On : QStyle::State_Off;
        if (value.at(1).toInt() == 1)
            box.state |= QStyle::State_Enabled;
    }
    QCheckBox styleTarget;
    styleTarget.setEnabled(false);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, &styleTarget);
}

bool CheckBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress
        && option.rect.contains(static_cast<QMouseEvent *>(event)->pos())) {
        QVariantList value = index.data(Qt::UserRole).toList();
        if (value.size() == 2 && value.at(1).toInt() == 1) {
            // 2 is the checked state. Any other stored value counts as unchecked and flips to 2,
            // while 2 flips to 0.
            const int state = value.at(0).toInt() == 2 ? 0 : 2;
            value[0] = state;
            model->setData(index, value, Qt::UserRole);
            emit clicked(state == 2, index.row(), index.column());
        }
    }
    // The press is still passed to the base class, so the return value is whatever it decides.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
