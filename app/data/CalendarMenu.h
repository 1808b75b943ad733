#pragma once

#include <QDate>
#include <QWidget>

class CalendarWidget;
class QMenu;

// Carries the calendar in a pop-up menu and closes it once a day is picked or
// the date cleared.
class CalendarMenu : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarMenu(QWidget *parent = nullptr);

    // Runs the pop-up at a global position until it closes.
    void exec(const QPoint &globalPosition);
    QMenu *menu() const { return m_menu; }
    CalendarWidget *calendarWidget() const { return m_calendar; }

signals:
    void selectChanged(QDate date);
    void clearData();

private:
    QMenu *m_menu = nullptr;
    CalendarWidget *m_calendar = nullptr;
};
