#pragma once

#include <QComboBox>
#include <QDate>

class CalendarMenu;

// The editor of a date prompt: one item showing the date, formatted with the
// box's "dateFormat" property, and a calendar pop-up in place of the list.
class DateCombobox : public QComboBox
{
    Q_OBJECT

public:
    explicit DateCombobox(QWidget *parent = nullptr);

    CalendarMenu *calendarMenu() const { return m_menu; }
    // The shown date text.
    QString shownText() const { return itemText(0); }
    void setShownText(const QString &text);

signals:
    void clickSignal();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // The calendar is the only pop-up.
    void showPopup() override {}

private:
    void showDate(const QDate &date);

    CalendarMenu *m_menu = nullptr;
};
