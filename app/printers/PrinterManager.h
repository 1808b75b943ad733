#pragma once

#include <QObject>
#include <QStringList>

// The printer list's holder of the current printer. Here: the resolution a new
// label is set up for.
class PrinterManager : public QObject
{
    Q_OBJECT

public:
    static PrinterManager *getInstance();

    // A driver printer's dots per inch, a command printer's dots per millimetre
    // (8 or 12); 203 while no printer is chosen.
    int getCurrentPrinterDpi() const { return m_currentPrinterDpi; }
    void setCurrentPrinterDpi(int dpi) { m_currentPrinterDpi = dpi; }

    // Kinds of the printer list: the system's driver queues, the USB printers.
    enum PrinterKind { DriverPrinters = 0, UsbPrinters = 1 };
    QStringList getPrinterList(int kind) const;
    QString getCurrentPrinterName() const { return m_currentPrinterName; }
    // 0 through the driver, 1 commands over USB.
    int getPrintMethod() const { return m_printMethod; }

signals:
    void printerListChangedSignal();

public slots:
    void currentPrinterChangedSlot(const QString &name, int method);

private:
    PrinterManager() = default;

    int m_currentPrinterDpi = 203;
    QString m_currentPrinterName;
    int m_printMethod = 0;
};
