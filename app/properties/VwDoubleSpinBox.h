#pragma once

#include "SpinBoxStruct.h"

#include <QVariant>
#include <QWidget>

class MyDoubleSpinBox;
class QLabel;

// The number editor (SpinBoxStruct): a typed number is taken when editing
// finishes or the arrows are used.
class VwDoubleSpinBox : public QWidget
{
    Q_OBJECT

public:
    VwDoubleSpinBox(const QString &caption, QWidget *parent = nullptr);

    MyDoubleSpinBox *spinBox() const { return m_box; }

public slots:
    void setValue(const QVariant &value);
    void valueChangedSlot(double number);

signals:
    void valueChanged(const QVariant &value);

private:
    QLabel *m_label;
    MyDoubleSpinBox *m_box;
    SpinBoxStruct m_record;
};
