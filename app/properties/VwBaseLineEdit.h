#pragma once

#include "MyLineEdit.h"

// The panel editors' text field: no context menu, and a digit typed into a
// field that holds just "0" replaces the "0".
class VwBaseLineEdit : public MyLineEdit
{
    Q_OBJECT

public:
    explicit VwBaseLineEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
