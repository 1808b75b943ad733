#pragma once

#include "ShadowDialog.h"

class BluetoothCauseWidget;
class LoadingAnimationWidget;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTimer;

// Finds nearby Bluetooth printers through the Bluetooth device layer, lists
// them, connects to the one the user picks and shows progress and outcome on
// a stack of pages; help pages explain a failed search or connection. Only
// the user's click or key on the list connects: an entry made current by
// focus or by the program connects nothing. Deletes itself when closed.
class BluetoothDialog : public ShadowDialog
{
    Q_OBJECT

public:
    enum Page {
        SearchingPage,
        ListPage,
        ConnectingPage,
        ConnectedPage,
        NotFoundPage,
        ScanCausePage,
        ConnectCausePage
    };
    static constexpr int AddressRole = Qt::UserRole + 1;
    static constexpr int CloseDelayMs = 3000;

    explicit BluetoothDialog(QWidget *parent = nullptr);
    ~BluetoothDialog() override;

    void setPage(int index);
    int currentPage() const;
    bool isTimerActive() const;

signals:
    void bluetoothChangedSignal(const QString &name, unsigned long long address);

public slots:
    void researchSlot();
    void scanFinishSlot();
    void addBluetoothNameSlot(const QString &name, unsigned long long address);
    void connectStatusSlot(unsigned long long address, int status);
    void currentItemChangedSlot(QListWidgetItem *current, QListWidgetItem *previous);
    void on_viewReasonBtn_clicked();
    void timeoutSlot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    QWidget *buildLoadingPage(const char *name, LoadingAnimationWidget **animation);
    QWidget *buildConnectedPage();
    QWidget *buildNotFoundPage();
    BluetoothCauseWidget *buildCausePage(const char *name);
    void retranslateUi();
    void pick(QListWidgetItem *item);
    bool isUserPicking() const { return m_userInputDepth > 0; }

    QStackedWidget *m_stack = nullptr;
    QListWidget *m_list = nullptr;
    LoadingAnimationWidget *m_searching = nullptr;
    LoadingAnimationWidget *m_connecting = nullptr;
    QLabel *m_connectedText = nullptr;
    QLabel *m_notFoundText = nullptr;
    QPushButton *m_viewReason = nullptr;
    BluetoothCauseWidget *m_scanCause = nullptr;
    BluetoothCauseWidget *m_connectCause = nullptr;
    QTimer *m_timer = nullptr;
    // The entry the user picked and the dialog connected to.
    QListWidgetItem *m_picked = nullptr;
    int m_userInputDepth = 0;
};
