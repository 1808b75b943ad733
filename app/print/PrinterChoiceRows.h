#pragma once

#include <QObject>
#include <QString>

class FloatTipsView;
class PrintManagementForm;
class QButtonGroup;
class QDialog;

// The printer half of the print dialog: the connection choice (printer list
// or Bluetooth row), the list of printers with their print method, the
// enabling of Print and "Set", and the floating tip that tells a command
// printer's state. The printer layer keeps the choice; this reports it.
class PrinterChoiceRows : public QObject
{
    Q_OBJECT

public:
    // Acts on the dialog's form; the dialog is the parent and hosts the tip
    // and the Bluetooth search.
    PrinterChoiceRows(PrintManagementForm *form, QDialog *dialog);

    // Refills the printer list from the printer layer, keeping its choice.
    void refill();
    // The user picked the list's current entry: the printer layer stores its
    // method, and printerChanged reports it.
    void pick(const QString &name);
    // Print and "Set" are enabled when allowed, a printer is chosen and the
    // count is not zero.
    void setPrintAllowed(bool allowed);
    void chooseConnection(int id);
    void searchBluetooth();
    void showBluetoothPrinter(const QString &name);
    void setBluetoothStatus(int status);
    // Shows the tip for a USB or command printer's fault state, if any.
    void showPrinterState();

    bool bluetoothChosen() const;
    // A real printer to print to: the list's entry, or the Bluetooth row's.
    bool hasChosenPrinter() const;
    FloatTipsView *statusTip() const { return m_statusTip; }

signals:
    void printerChanged(QString name, int method);

private:
    void setupConnectionGroup();
    void showStatusTip(const QString &text);
    static QString statusText(int status);

    PrintManagementForm *ui;
    QDialog *m_dialog;
    QButtonGroup *m_connectGroup = nullptr;
    FloatTipsView *m_statusTip = nullptr;
    // What setPrintAllowed was last told, apart from the printer and count.
    bool m_printAllowed = true;
};
