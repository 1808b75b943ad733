#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QWindow>

#include <memory>
#include <optional>

class GetPrinterThread;
class QPrinter;
class QWidget;

// The one place that knows which printer the program prints to and how: the
// driver (CUPS) printers that pass the model filter, the USB command printers,
// the current printer and its print method (0 driver, 1 commands over USB),
// kept in "printer.ini".
class PrinterManager : public QObject
{
    Q_OBJECT

public:
    enum PrintMethod { DriverMethod = 0, CommandMethod = 1 };
    // Kinds of the printer list: the system's driver queues, the USB printers.
    enum PrinterKind { DriverPrinters = 0, UsbPrinters = 1 };
    static constexpr int kDefaultDpi = 203;

    static PrinterManager *getInstance();
    ~PrinterManager() override;

    int getPrintMethod() const;
    void setPrintMethod(int method);
    void setCurrentPrinterName(const QString &name);
    // The current name; when none is chosen, a USB printer if one fits.
    QString getCurrentPrinterName();
    // Kind 0: the driver printers (the list of the moment; the full list comes
    // with printerListChangedSignal). Any other kind: the USB printers.
    QStringList getPrinterList(int kind);
    static bool isCommandPrinterName(const QString &name);

    // Dots per inch for a driver printer, dots per millimetre for a command
    // printer.
    int getCurrentPrinterDpi();
    // Fixes what getCurrentPrinterDpi answers until the printer or the method
    // changes (for a label set up before any printer is known).
    void setCurrentPrinterDpi(int dpi);
    // The queue's "printer-resolution-default", else 203.
    static int getDriverPrinterDpi(const QString &name);
    // The queue's own QPrinter, kept for the session with the options chosen in
    // its print dialog; driver printing prints through it.
    QPrinter *driverPrinter(const QString &name);
    // Tenths of a millimetre that driver printing adds to a job's page width.
    int pageWidthAdjustment(const QString &printerName) const;

    // The model filter of the driver printers.
    static bool isSupportedModel(const QString &name, const QString &makeAndModel);
    // Re-reads "printer.ini" (the constructor's step, for a changed file).
    void loadSettings();
    static QString settingsPath();

public slots:
    void currentPrinterChangedSlot(const QString &name, int method);
    void printerPropertySlot(WId window, QWidget *parent);
    void updatePrinterProperty(const QString &printerName, int v, int w, int h);
    void getAvailablePrinterNamesSlot();
    void finishedSlot();

signals:
    void selectPrinterChangedSignal(const QString &name, int method, int dpi);
    void printerListChangedSignal();

private:
    PrinterManager();
    QStringList usbPrinters();
    // Falls back to the first USB printer (method 1) when it fits; not stored.
    void chooseUsbFallback(const QStringList &driverList, const QStringList &usbList);
    int commandPrinterDpi(const QString &name) const;
    void writeSetting(const char *key, const QVariant &value);

    int m_printMethod = DriverMethod;
    QString m_currentPrinterName;
    GetPrinterThread *m_thread = nullptr;
    QStringList m_driverPrinters;
    mutable QMutex m_listMutex;
    std::optional<int> m_fixedDpi;
    QMap<QString, std::shared_ptr<QPrinter>> m_queuePrinters;
    QMap<QString, int> m_widthAdjustments;
};
