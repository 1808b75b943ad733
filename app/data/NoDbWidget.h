#pragma once

#include <QWidget>

class QLabel;

// The print dialog's page for a document without a usable data source.
class NoDbWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NoDbWidget(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *m_noDbIcon = nullptr;
    QLabel *m_noDbTextTips = nullptr;
};
