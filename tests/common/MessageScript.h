#pragma once

#include "MessageWidget.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Answers the program's message boxes in the given order while it lives,
// pressing the button of each answer (1 to 3) and keeping the texts and kinds
// it was shown; an answer 0, or a box beyond the answers, is closed (0). An
// answer whose button the box's kind does not show ends the box with that
// answer all the same and is kept in hiddenAnswers().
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
    QList<int> kinds() const { return m_kinds; }
    int shown() const { return m_texts.size(); }
    QList<int> hiddenAnswers() const { return m_hidden; }

private:
    void answer()
    {
        MessageWidget *box = MessageWidget::instance();
        if (!box->isVisible())
            return;
        const auto *label = box->findChild<QLabel *>(QStringLiteral("label"));
        m_texts.append(label ? label->text() : QString());
        m_kinds.append(box->kind());
        const int choice = m_answers.isEmpty() ? 0 : m_answers.takeFirst();
        auto *button = choice > 0 ? box->findChild<QPushButton *>(QStringLiteral("pushButton%1").arg(choice))
                                  : nullptr;
        if (button && !button->isHidden()) {
            button->click();
            return;
        }
        if (choice > 0)
            m_hidden.append(choice);
        box->done(choice);
    }

    QList<int> m_answers;
    QStringList m_texts;
    QList<int> m_kinds;
    QList<int> m_hidden;
    QTimer m_timer;
};
