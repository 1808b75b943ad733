#pragma once

#include "LineEditStruct.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class QRegExpValidator;
class VwBaseLineEdit;

// The text editor (LineEditStruct): typed text that the record's pattern
// rejects never reaches the field.
class VwLineEdit : public QWidget
{
    Q_OBJECT

public:
    VwLineEdit(const QString &caption, QWidget *parent = nullptr);

    VwBaseLineEdit *lineEdit() const { return m_field; }

public slots:
    void setValue(const QVariant &value);
    void valueChangedSlot(const QString &text);

signals:
    void valueChanged(const QVariant &value);

private:
    QLabel *m_label;
    VwBaseLineEdit *m_field;
    QRegExpValidator *m_validator;
    LineEditStruct m_record;
};
