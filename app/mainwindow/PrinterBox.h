#pragma once

#include <QObject>

class FootWidget;

// The foot bar's printer box: filled from the printer list, refilled when the
// list or the USB printers change, and the choice passed to the printer
// manager and the home page; a choice made on the PDF page shows here too.
class PrinterBox : public QObject
{
    Q_OBJECT

public:
    PrinterBox(FootWidget *footBar, QObject *parent);

    // After a change of the printer list the hub is told that the choice was
    // reset.
    void refresh(bool afterChange);

private:
    FootWidget *m_footBar;
};
