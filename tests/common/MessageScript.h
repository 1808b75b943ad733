#pragma once

#include "MessageWidget.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers the program's message boxes in the given order while it lives,
// keeping the texts it was shown; a box beyond the answers is closed (0).
class MessageScript : public QObject
{
public:
    explicit MessageScript(QList<int> answers = {}) : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }

    QStringList texts() const { return m_texts; }

private:
    void answer()
    {
        MessageWidget *box = MessageWidget::instance();
        if (!box->isVisible())
            return;
        const auto *label = box->findChild<QLabel *>();
        m_texts.append(label ? label->text() : QString());
        box->done(m_answers.isEmpty() ? 0 : m_answers.takeFirst());
    }

    QList<int> m_answers;
    QStringList m_texts;
    QTimer m_timer;
};
