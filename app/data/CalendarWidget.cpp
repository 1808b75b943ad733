#include "CalendarWidget.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CalendarWidget::CalendarWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CalendarWidget"));
    resize(238, 240);
    // The pop-up takes the size hint, and the calendar's own hint leaves its
    // last week half cut off under the style sheet: the form's size is the least.
    setMinimumSize(238, 240);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(5, 5, 5, 5);
    auto *inner = new QVBoxLayout();
    inner->setSpacing(6);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendarWidget"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    inner->addWidget(m_calendar);
    auto *buttonRow = new QHBoxLayout();
    buttonRow->setSpacing(0);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("clearPushButton"));
    buttonRow->addWidget(m_clear);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inner->addLayout(buttonRow);
    outer->addLayout(inner);
    changeEvent(nullptr);
    QMetaObject::connectSlotsByName(this);
    // A click on the day already selected changes no selection; it picks it all the same.
    connect(m_calendar, &QCalendarWidget::clicked, this, &CalendarWidget::onDayClicked);
}

void CalendarWidget::on_calendarWidget_selectionChanged()
{
    const QDate date = m_calendar->selectedDate();
    m_justReported = date;
    QTimer::singleShot(0, this, [this] { m_justReported = QDate(); });
    emit selectChanged(date);
}

void CalendarWidget::onDayClicked(const QDate &date)
{
    if (date == m_justReported) {
        m_justReported = QDate();
        return;
    }
    emit selectChanged(date);
}

void CalendarWidget::on_clearPushButton_clicked()
{
    emit clearData();
}

void CalendarWidget::changeEvent(QEvent *event)
{
    if (!event || event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("CalendarWidget"));
        m_clear->setText(tr("clear"));
    }
    if (event)
        QWidget::changeEvent(event);
}
