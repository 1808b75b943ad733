#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QPushButton;

// A month calendar with a "clear" button under it: the pop-up of a date prompt.
class CalendarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarWidget(QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *clearButton() const { return m_clear; }

signals:
    void selectChanged(QDate date);
    void clearData();

private slots:
    void on_calendarWidget_selectionChanged();
    void on_clearPushButton_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void onDayClicked(const QDate &date);

    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_clear = nullptr;
    // The day a selection change just reported; the click that made that change
    // follows at once and must not report it twice.
    QDate m_justReported;
};
