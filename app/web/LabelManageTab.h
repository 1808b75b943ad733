#pragma once

#include <QWidget>

class QLabel;

// The small logo that stands as the label manager tab's button.
class LabelManageTab : public QWidget
{
    Q_OBJECT

public:
    explicit LabelManageTab(QWidget *parent = nullptr);

private:
    QLabel *m_logo = nullptr;
};
