#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Replaces a web page or a cloud list while the network is unavailable, with a
// Refresh button whose click its host connects to its reload.
class OfflineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OfflineWidget(QWidget *parent = nullptr);

signals:
    void refreshSignal();

private slots:
    void on_pushButton_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel *m_image = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_button = nullptr;
};
