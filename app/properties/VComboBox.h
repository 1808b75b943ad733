#pragma once

#include <QComboBox>

// The panel's combo box: asks before its popup opens and drops the popup a
// little below the box.
class VComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit VComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    // Editable boxes get a borderless, transparent line edit.
    void setComboBoxEditable(bool editable);
    void setLineEditStyle();

signals:
    // A receiver that answers 1 keeps the popup closed.
    int beforePopupSignal();
};
