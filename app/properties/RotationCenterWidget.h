/*
 * Declares the rotation-centre editor, which keeps the last RotateCenterStruct it was given and
 * sends it again, with the picked index, whenever the picker changes.
 */
#pragma once

#include "RotateCenterStruct.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class RotationCenter;

// The rotation-centre editor: a caption beside the nine-point picker.
class RotationCenterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RotationCenterWidget(QWidget *parent = nullptr);

    RotationCenter *picker() const { return m_picker; }

public slots:
    void setValue(const QVariant &value);
    void valueChangedSlot(int index);

signals:
    void valueChanged(const QVariant &value);

private:
    QLabel *m_caption;
    RotationCenter *m_picker;
    RotateCenterStruct m_record;
};
