#pragma once

#include <QObject>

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

private:
    PrinterManager() = default;

    int m_currentPrinterDpi = 203;
};
