#pragma once

#include <QThread>

class Parser;

// The worker a parser runs its full reads on.
class WorkThread : public QThread
{
    Q_OBJECT

public:
    explicit WorkThread(QObject *parent = nullptr) : QThread(parent) {}

    void setParser(Parser *parser) { m_parser = parser; }

signals:
    void over();

protected:
    void run() override;

private:
    Parser *m_parser = nullptr;
};
