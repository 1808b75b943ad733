/*
 * A combo box whose single item shows the chosen field names joined by ";". A click opens a
 * SearchFieldMenu instead of the usual list. When the menu applies a changed choice, the box emits
 * the field indices and shows the new names.
 */
#include "SearchFieldComboBox.h"

#include "SearchFieldMenu.h"

#include <QFontMetrics>

SearchFieldComboBox::SearchFieldComboBox(QWidget *parent) : QComboBox(parent)
{
    addItem(QString());
    m_menu = new SearchFieldMenu(this);
    connect(m_menu, &SearchFieldMenu::selectItemList, this, [this](QList<int> list, QStringList names) {
        emit selectItemChange(list);
        showNames(names);
    });
}

void SearchFieldComboBox::setFieldList(const QStringList &names)
{
    m_menu->setFieldList(names);
    showNames(names);
}

void SearchFieldComboBox::showNames(const QStringList &names)
{
    const QString text = names.join(QLatin1Char(';'));
    setToolTip(text);
    // The full list goes in the tooltip. The item text is cut at the right with an ellipsis to fit
    // the maximum width less 24 pixels.
    setItemText(0, QFontMetrics(font()).elidedText(text, Qt::ElideRight, maximumWidth() - 24));
}

void SearchFieldComboBox::mousePressEvent(QMouseEvent *event)
{
    if (!m_menu) {
        QComboBox::mousePressEvent(event);
        return;
    }
    m_menu->popupBelow(this);
}
