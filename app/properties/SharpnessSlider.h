/*
 * Slider editor widget: setValue takes a QVariant holding a SliderStruct, and valueChanged sends
 * the edited record back the same way. slider() and valueLabel() hand out the child widgets it
 * owns.
 */
#pragma once

#include "SliderStruct.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class QSlider;

// A captioned horizontal slider with its number (SliderStruct).
class SharpnessSlider : public QWidget
{
    Q_OBJECT

public:
    explicit SharpnessSlider(QWidget *parent = nullptr);

    QSlider *slider() const { return m_slider; }
    QLabel *valueLabel() const { return m_value; }

public slots:
    void setValue(const QVariant &value);
    void valueChangedSlot(int number);

signals:
    void valueChanged(const QVariant &value);

private:
    QLabel *m_caption;
    QSlider *m_slider;
    QLabel *m_value;
    SliderStruct m_record;
};
