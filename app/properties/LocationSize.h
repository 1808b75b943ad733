#pragma once

#include "LocationSizeStruct.h"

#include <QVariant>
#include <QWidget>

class VwBaseLineEdit;

// Left, top, width and height of the selection in millimetres
// (LocationSizeStruct); every typed change is sent with the field it came from.
class LocationSize : public QWidget
{
    Q_OBJECT

public:
    explicit LocationSize(QWidget *parent = nullptr);

    // 0 X, 1 Y, 2 width, 3 height.
    VwBaseLineEdit *field(int index) const;

public slots:
    void setValue(const QVariant &value);
    void valueChangedSlotX(const QString &text);
    void valueChangedSlotY(const QString &text);
    void valueChangedSlotW(const QString &text);
    void valueChangedSlotH(const QString &text);

signals:
    void valueChanged(const QVariant &value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void fieldChanged(int field, double *number, const QString &text);

    VwBaseLineEdit *m_fields[4];
    class QLabel *m_labels[4];
    LocationSizeStruct m_record;
};
