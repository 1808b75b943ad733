#pragma once

#include <QWidget>

class MainWidget;
class QTabWidget;

// The program's one top-level window: a frameless window whose tabs hold the
// label manager's home page and the designer's main window.
class HostWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HostWidget(QWidget *parent = nullptr);

    MainWidget *mainWidget() const { return m_mainWidget; }

public slots:
    // Lets the main window finish, gives up the single-instance segment and closes.
    void onClose();
    void showHostwidgetSlot();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void restoreWindowSize();

    QTabWidget *m_tabWidget = nullptr;
    MainWidget *m_mainWidget = nullptr;
};
