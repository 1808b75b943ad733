#pragma once

#include <QWidget>

class QLabel;

// Stands in the property panel's place while no item is selected.
class NullProWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NullProWidget(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel *m_blueLabel = nullptr;
    QLabel *m_grayLabel = nullptr;
};
