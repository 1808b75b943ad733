#pragma once

#include "ShadowDialog.h"

class QLabel;
class QToolButton;

// The modal "Feedback" dialog: the sales e-mail address and telephone number,
// each with a button that copies it to the clipboard.
class FeedbackDialog : public ShadowDialog
{
    Q_OBJECT

public:
    explicit FeedbackDialog(QWidget *parent = nullptr);

    QLabel *emailAddress() const { return m_emailAddr; }
    QLabel *phoneNumber() const { return m_phoneAddr; }

public slots:
    void on_copyEmailButton_clicked();
    void on_copyPhoneButton_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    QLabel *addRow(QWidget *content, int row, const char *labelName, const char *addressName,
                   const char *buttonName, const QSize &iconSize);
    static void copyText(const QString &text);

    QLabel *m_emailLabel = nullptr;
    QLabel *m_emailAddr = nullptr;
    QLabel *m_phoneLabel = nullptr;
    QLabel *m_phoneAddr = nullptr;
};
