#pragma once

#include "Singleton.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QVariant>

class QTimer;

// Message push: the push list and "opened" reports, links and activity images,
// and keeping the outside push helper program running.
class MessagePushProc : public QObject, public Singleton<MessagePushProc>
{
    Q_OBJECT

public:
    // Delays of the helper program, in ms.
    struct HelperTiming
    {
        int firstStart = 30000;
        int restart = 2000;
        int steadyRun = 60000; // a run this long resets the restart count
    };
    static constexpr int MaxRestarts = 5;

    explicit MessagePushProc(QObject *parent = nullptr);
    ~MessagePushProc() override;

    void getMessagePushListData(int pushType);
    void updataMessagePushData(int id, int pushType);
    void openMessageUrl(const QString &url, int id, int pushType);
    void openActivityDetail(const QVariant &data);
    void downloadActivityImage(const QString &url);
    void startPushService(const QString &text, int number);

    static int getMessagePushListDataCallback(const char *url, int httpCode, const char *data,
                                              void *userData);
    static int updatePushMessageCallback(const char *url, int httpCode, const char *data, void *userData);

    // The configured helper when it may run: an absolute path to a regular
    // executable file that neither group nor others can write; "" otherwise.
    static QString runnableHelper(const QString &path);
    void setHelperTiming(const HelperTiming &timing) { m_timing = timing; }
    // Runs of the helper started so far.
    int helperStarts() const { return m_starts; }

signals:
    void downloadImageFinishSignal(const QString &url, const QString &filePath);
    void finishUpdataMessagePushSignal();
    void openActivityDetailSignal();

private slots:
    void showResult();
    void showState(QProcess::ProcessState state);
    void showError();
    void showFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onTimerSlot();

private:
    QProcess *m_process = nullptr;
    QTimer *m_timer = nullptr;
    QString m_program;
    QString m_text;
    int m_number = 0;
    HelperTiming m_timing;
    int m_starts = 0;
    int m_restartsInRow = 0;
    QElapsedTimer m_running;
};
