#pragma once

#include "KeyPromptStruct.h"
#include "PromptNameStruct.h"

#include <QVariant>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QRadioButton;
class VwBaseLineEdit;

// The keyboard-prompt form (PromptNameStruct): whether the current segment is
// typed in at print time, and the name it is asked by.
class VwPromptName : public QWidget
{
    Q_OBJECT

public:
    explicit VwPromptName(QWidget *parent = nullptr);

    void setValue(const QVariant &value);
    VwBaseLineEdit *lineEdit() const { return m_field; }
    QButtonGroup *buttonGroup() const { return m_group; }

public slots:
    void buttonGroupClickedSlot(int id);
    void on_lineEdit_textChanged(const QString &text);

signals:
    void valueChanged(const QVariant &value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void send();

    QLabel *m_label;
    QRadioButton *m_default;
    QRadioButton *m_keyboard;
    VwBaseLineEdit *m_field;
    QButtonGroup *m_group;
    PromptNameStruct m_record;
    KeyPromptStruct m_prompt;
    QList<int> m_flags{0};
    QStringList m_names{QString()};
    int m_index = 0;
};
