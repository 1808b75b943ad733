/*
 * A pop-up menu holding a list of check boxes. Row 0 is select-all and field i sits at row i+1.
 * m_applied holds the field indices last applied. popupBelow resets the boxes to those indices,
 * runs the menu modally, then applies what is checked, emitting selectItemList only when the
 * choice changed. The select-all box follows the field boxes: checked when all are checked,
 * unchecked when none are, partly checked in between.
 */
#include "SearchFieldMenu.h"

#include "SearchFieldComboBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>

SearchFieldMenu::SearchFieldMenu(SearchFieldComboBox *parent) : QWidget(parent)
{
    m_menu = new QMenu(this);
    auto *container = new QWidget(this);
    container->setGeometry(0, 0, 180, 160);
    auto *layout = new QGridLayout(container);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(container);
    m_list->setFixedWidth(180);
    m_list->setStyleSheet(QStringLiteral("QListWidget{border-style:none;} QCheckBox{padding-left:9px;}"));
    layout->addWidget(m_list, 0, 0, 1, 4);
    m_ok = new QPushButton(container);
    m_cancel = new QPushButton(container);
    layout->addWidget(m_ok, 1, 1);
    layout->addWidget(m_cancel, 1, 2);
    // Both buttons start hidden. Because popupBelow applies the choice after exec returns, closing
    // the menu any other way applies it too.
    m_ok->hide();
    m_cancel->hide();
    connect(m_ok, &QPushButton::clicked, this, [this] {
        applySelection();
        m_menu->close();
    });
    connect(m_cancel, &QPushButton::clicked, m_menu, &QMenu::close);

    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(container);
    m_menu->addAction(action);

    m_selectAll = new QCheckBox(m_list);
    m_selectAll->setChecked(true);
    addRow(m_selectAll);
    connect(m_selectAll, &QCheckBox::clicked, this, &SearchFieldMenu::setAllChecked);
    // A null event sets the texts the first time without passing anything on to QWidget.
    changeEvent(nullptr);
}

void SearchFieldMenu::addRow(QCheckBox *box)
{
    auto *item = new QListWidgetItem(m_list);
    item->setSizeHint(QSize(0, 25));
    m_list->setItemWidget(item, box);
}

QCheckBox *SearchFieldMenu::checkBoxAt(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    return item ? qobject_cast<QCheckBox *>(m_list->itemWidget(item)) : nullptr;
}

int SearchFieldMenu::fieldCount() const
{
    // The select-all row is not a field.
    return m_list->count() - 1;
}

// Returns 0 for none, 2 for all and 1 for some. With 3 fields, 2 checked gives 1.
int SearchFieldMenu::stateFor(int checkedFields) const
{
    if (checkedFields == 0)
        return 0;
    return checkedFields == fieldCount() ? 2 : 1;
}

void SearchFieldMenu::setFieldList(const QStringList &names)
{
    for (const QString &name : names) {
        auto *box = new QCheckBox(name, m_list);
        box->setChecked(true);
        addRow(box);
        // After the row is added, the new field's index is fieldCount() - 1. Each new field starts
        // out applied.
        m_applied.append(fieldCount() - 1);
        connect(box, &QCheckBox::clicked, this, &SearchFieldMenu::itemSelectChanged);
    }
}

void SearchFieldMenu::popupBelow(QWidget *anchor)
{
    restoreSelection();
    m_menu->exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
    applySelection();
}

void SearchFieldMenu::setSelectAllState(int state)
{
    // Tristate is turned off for the full states, so clicking select-all toggles only between
    // checked and unchecked.
    if (state != 1) {
        m_selectAll->setTristate(false);
        m_selectAll->setCheckState(state == 2 ? Qt::Checked : Qt::Unchecked);
    } else {
        m_selectAll->setTristate(true);
        m_selectAll->setCheckState(Qt::PartiallyChecked);
    }
}

void SearchFieldMenu::restoreSelection()
{
    for (int row = 0; row < m_list->count(); ++row)
        checkBoxAt(row)->setCheckState(Qt::Unchecked);
    for (int field : m_applied) {
        // The row is offset by one past select-all. The loop stops at the first index that has no
        // box.
        QCheckBox *box = checkBoxAt(field + 1);
        if (!box || field + 1 < 1)
            break;
        box->setCheckState(Qt::Checked);
    }
    setSelectAllState(stateFor(m_applied.size()));
}

void SearchFieldMenu::itemSelectChanged(bool)
{
    int checked = 0;
    for (int row = 1; row < m_list->count(); ++row)
        checked += checkBoxAt(row)->checkState() == Qt::Checked ? 1 : 0;
    setSelectAllState(stateFor(checked));
}

void SearchFieldMenu::setAllChecked(bool checked)
{
    for (int row = 1; row < m_list->count(); ++row)
        checkBoxAt(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    setSelectAllState(checked ? 2 : 0);
}

void SearchFieldMenu::applySelection()
{
    QList<int> list;
    QStringList names;
    for (int row = 1; row < m_list->count(); ++row) {
        QCheckBox *box = checkBoxAt(row);
        if (box->checkState() == Qt::Checked) {
            list.append(row - 1);
            names.append(box->text());
        }
    }
    // Emits nothing when the choice is unchanged, for example when the menu is opened and closed
    // without edits.
    if (list == m_applied)
        return;
    m_applied = list;
    emit selectItemList(list, names);
}

void SearchFieldMenu::changeEvent(QEvent *event)
{
    if (!event || event->type() == QEvent::LanguageChange) {
        m_selectAll->setText(tr("(Select All)"));
        m_ok->setText(tr("OK"));
        m_cancel->setText(tr("Cancel"));
    }
    if (event)
        QWidget::changeEvent(event);
}
