#pragma once

#include <QThread>

// Runs the USB layer's status poll loop off the GUI thread.
class UsbStatusThread : public QThread
{
    Q_OBJECT

public:
    using Worker = void (*)();

    explicit UsbStatusThread(QObject *parent = nullptr);
    // A null worker is ignored.
    void setWorker(Worker worker);

signals:
    void over();

protected:
    void run() override;

private:
    Worker m_worker = nullptr;
};
