#pragma once

#include <QWidget>

class QLabel;

// The program's name on the home page's tab, in place of its close button,
// so the first tab stands out once labels are open beside it.
class LabelManageTab : public QWidget
{
    Q_OBJECT

public:
    explicit LabelManageTab(QWidget *parent = nullptr);

private:
    QLabel *m_logo = nullptr;
};
