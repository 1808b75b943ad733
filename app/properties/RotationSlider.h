/*
 * Declares the rotation-angle editor, which keeps the last RotateSliderStruct it was given and
 * sends it again with the newest value from the slider or the field. The accessors hand out
 * pointers to the child widgets themselves.
 */
#pragma once

#include "RotateSliderStruct.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class QSlider;
class VwBaseLineEdit;

// The rotation-angle editor: caption, slider, value label and edit field.
class RotationSlider : public QWidget
{
    Q_OBJECT

public:
    explicit RotationSlider(QWidget *parent = nullptr);

    QSlider *slider() const { return m_slider; }
    QLabel *valueLabel() const { return m_valueLabel; }
    VwBaseLineEdit *edit() const { return m_edit; }

public slots:
    void setValue(const QVariant &value);
    void valueChangedSlot(int value);
    void textChangedSlot(const QString &text);

signals:
    void valueChanged(const QVariant &value);

private:
    QLabel *m_caption;
    QSlider *m_slider;
    QLabel *m_valueLabel;
    VwBaseLineEdit *m_edit;
    RotateSliderStruct m_record;
};
