/*
 * Declares the count-direction editor. setValue fills it from a TypeButtonStruct, a click reaches
 * valueChangedSlot through the group, and valueChanged carries the updated record out. buttonGroup
 * gives outside code the group that holds ids 0 and 1.
 */
#pragma once

#include "TypeButtonStruct.h"

#include <QVariant>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QRadioButton;

// Counting up or down (TypeButtonStruct): "Incremental" is 0, "Reduction" 1.
class VwTypeButton : public QWidget
{
    Q_OBJECT

public:
    VwTypeButton(const QString &caption, QWidget *parent = nullptr);

    QButtonGroup *buttonGroup() const { return m_group; }

public slots:
    void setValue(const QVariant &value);
    void valueChangedSlot(int id);

signals:
    void valueChanged(const QVariant &value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *m_label;
    QRadioButton *m_up;
    QRadioButton *m_down;
    QButtonGroup *m_group;
    // The last record given to setValue, whose value follows each click.
    TypeButtonStruct m_record;
};
