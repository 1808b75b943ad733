#pragma once

#include <QThread>

// Builds the driver printer list once, off the GUI thread.
class GetPrinterThread : public QThread
{
    Q_OBJECT

public:
    explicit GetPrinterThread(QObject *parent = nullptr);

protected:
    void run() override;
};
