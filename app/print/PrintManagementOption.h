#pragma once

#include "ShadowDialog.h"

class MySpinBox;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// The print dialog's "Option" window: copies of each label and groups for the
// next job, and whether the print dialog closes after Print and remembers the
// count of labels (both kept in "option.ini").
class PrintManagementOption : public ShadowDialog
{
    Q_OBJECT

public:
    explicit PrintManagementOption(QWidget *parent = nullptr);

    // Values outside 1 to 9999 are clamped by the spin boxes.
    void setCopiesAndGroups(int copies, int groups);

signals:
    void updateCopiesAndGroupsSignal(int copies, int groups);

public slots:
    void on_confirmPushButton_clicked();
    void on_cancelPushButton_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel *m_labelCopies = nullptr;
    MySpinBox *m_copiesSpinBox = nullptr;
    QLabel *m_labelGroup = nullptr;
    MySpinBox *m_groupsSpinBox = nullptr;
    QLabel *m_previewLabel = nullptr;
    QRadioButton *m_close = nullptr;
    QRadioButton *m_noClose = nullptr;
    QLabel *m_printNumberLabel = nullptr;
    QRadioButton *m_noRecord = nullptr;
    QRadioButton *m_record = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
    QButtonGroup *m_closeGroup = nullptr;
    QButtonGroup *m_recordGroup = nullptr;
    class TitleWidget *m_title = nullptr;
};
