#pragma once

#include <QObject>
#include <QString>

// Tells the user why a print job failed: the reason in the program's message
// box and in the log. Label, picture and PDF jobs report here from their
// worker threads; the notice lives on the GUI thread, so their reports arrive
// queued.
class PrintFailureNotice : public QObject
{
    Q_OBJECT

public:
    static PrintFailureNotice *instance();

    // Reports every failure the sender's signal carries; watching twice
    // reports once.
    template <class Sender> void watch(Sender *sender, void (Sender::*failed)(const QString &))
    {
        connect(sender, failed, this, &PrintFailureNotice::report, Qt::UniqueConnection);
    }

    // The reasons label and PDF jobs share.
    static QString printerNotFound(const QString &printer);
    static QString printerNotStarted(const QString &printer);
    static QString printerNotTaken(const QString &printer);
    static QString printerLostData();
    static QString printFileNotOpened(const QString &path);

public slots:
    void report(const QString &reason);

signals:
    // After the message box was answered.
    void reported(const QString &reason);

private:
    PrintFailureNotice() = default;
};
