/*
 * Declares the check-box editor, which keeps the last loaded or edited CheckBoxStruct so that
 * every change sends the complete record, title included.
 */
#pragma once

#include "CheckBoxStruct.h"

#include <QVariant>
#include <QWidget>

class QCheckBox;
class QLabel;

// The check-box editor (CheckBoxStruct).
class VwCheckBox : public QWidget
{
    Q_OBJECT

public:
    VwCheckBox(const QString &caption, QWidget *parent = nullptr);

    QCheckBox *checkBox() const { return m_box; }

public slots:
    void setValue(const QVariant &value);
    void valueChangedSlot(int state);

signals:
    void valueChanged(const QVariant &value);

private:
    QLabel *m_label;
    QCheckBox *m_box;
    CheckBoxStruct m_record;
};
