#pragma once

#include "AlignmentStruct.h"

#include <QVariant>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QLabel;

// A row of checkable picture buttons (AlignmentStruct): kind 0 one choice of
// several, kind 1 the four font style flags, kind 2 mirror and black ground.
class VwAligment : public QWidget
{
    Q_OBJECT

public:
    VwAligment(const QString &caption, QWidget *parent = nullptr);

    QButtonGroup *buttonGroup() const { return m_group; }

public slots:
    void setValue(const QVariant &value);
    void setButtons(const QVariant &value);
    void valueChangedSlot(int id, bool checked);

signals:
    void valueChanged(const QVariant &value);

private:
    void createButtons();

    QLabel *m_label;
    QHBoxLayout *m_buttons;
    QButtonGroup *m_group;
    AlignmentStruct m_record;
};
