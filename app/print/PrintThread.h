#pragma once

#include <QThread>

class PrintRender;

// Runs one print job of the engine and reports its end.
class PrintThread : public QThread
{
    Q_OBJECT

public:
    explicit PrintThread(PrintRender *engine);

signals:
    void over();

protected:
    void run() override;

private:
    PrintRender *m_engine;
};
