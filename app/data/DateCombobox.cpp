/*
 * A combo box whose single item shows a date: picks from its calendar menu are formatted into that
 * item, the menu's clear empties it, and a press opens the menu just below the box.
 */
#include "DateCombobox.h"

#include "CalendarMenu.h"
#include "ItemManager.h"

DateCombobox::DateCombobox(QWidget *parent) : QComboBox(parent)
{
    addItem(QString());
    m_menu = new CalendarMenu(this);
    connect(m_menu, &CalendarMenu::selectChanged, this, &DateCombobox::showDate);
    connect(m_menu, &CalendarMenu::clearData, this, [this] { setShownText(QString()); });
}

void DateCombobox::setShownText(const QString &text)
{
    setItemText(0, text);
}

void DateCombobox::showDate(const QDate &date)
{
    if (date.isValid())
        setShownText(ItemManager::formatDate(date, property("dateFormat").toString()));
}

void DateCombobox::mousePressEvent(QMouseEvent *)
{
    emit clickSignal();
    m_menu->exec(mapToGlobal(QPoint(0, height())));
}
