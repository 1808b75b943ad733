/*
 * Puts a CalendarWidget into a QMenu as a QWidgetAction's widget. A day pick or a clear is
 * re-emitted before the menu closes, and the close ends a running exec.
 */
#include "CalendarMenu.h"

#include "CalendarWidget.h"

#include <QMenu>
#include <QWidgetAction>

CalendarMenu::CalendarMenu(QWidget *parent) : QWidget(parent)
{
    m_menu = new QMenu(this);
    m_calendar = new CalendarWidget(this);
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(m_calendar);
    m_menu->addAction(action);
    connect(m_calendar, &CalendarWidget::selectChanged, this, [this](QDate date) {
        emit selectChanged(date);
        m_menu->close();
    });
    connect(m_calendar, &CalendarWidget::clearData, this, [this] {
        emit clearData();
        m_menu->close();
    });
}

void CalendarMenu::exec(const QPoint &globalPosition)
{
    m_menu->exec(globalPosition);
}
