#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a normal end of the event loop, so that the
// program shuts down in its own order when the session or a supervisor asks.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit TerminationWatcher(QObject *parent = nullptr);
    ~TerminationWatcher() override;

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void terminationRequested();

private slots:
    void readSignal();

private:
    static void onSignal(int signalNumber);

    QSocketNotifier *m_notifier = nullptr;
};
