#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Invites a signed-out user to sign in: four cloud features in pictures and
// a sign-in button, whose click is all the panel reports.
class CloudLabelLogin : public QWidget
{
    Q_OBJECT
public:
    explicit CloudLabelLogin(QWidget *parent = nullptr);

    void setLoginButtonText(const QString &text);
    void setLoginButtonStyleSheet(const QString &styleSheet);
    QPushButton *loginButton() const { return m_loginButton; }

signals:
    void loginClickedSignal();

private slots:
    void on_loginButton_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel *m_captions[4] = {};
    QPushButton *m_loginButton = nullptr;
    QString m_loginText;
};
