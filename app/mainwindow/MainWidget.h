#pragma once

#include <QMap>
#include <QSharedMemory>
#include <QString>
#include <QVariant>
#include <QWidget>

class QTimer;

// The designer's main window. Here: the single-instance hand-over, in which the
// first instance owns the shared segment and polls it, and a later instance
// writes each label-document path into it for the first to open.
class MainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

    static constexpr const char *sharedMemoryKey = "ZiDidadSharedMemory";
    // Large enough for a long path and its closing zero byte.
    static constexpr int sharedMemorySize = 4096;
    static constexpr int pollIntervalMs = 100;
    static constexpr int handOverStepMs = 10;
    static constexpr int handOverTimeoutMs = 10000;

    // Whether an instance that still lives owns the segment. A segment left
    // behind by a crashed instance is removed on the way.
    static bool isAnotherInstanceRunning();

    // True when another instance owns the segment; otherwise creates it. Either
    // way starts the poll.
    bool initSharedMemory();
    // Hands one path to the first instance, waiting while it has not taken the
    // previous one. False when refused, not handed over in time, or when this is
    // the first instance.
    bool writeSharedMemory(const QString &path);
    void startOpenArgumentsTimer();
    void releaseBeforeExit();
    // Whether the program may end now.
    bool action_exit_triggered(bool windowVisible);
    void openFile(const QString &path, const QString &cloudId, bool fromCloud);

    bool isSharedMemoryCreator() const { return m_isCreator; }

    // Enables or disables the widgets of each action id; until the action
    // table is wired, the states are kept for whoever asks.
    void setActionStateChanged(const QMap<int, QVariant> &states);
    QVariant actionState(int actionId) const { return m_actionStates.value(actionId); }
    // The record buttons' action id.
    static constexpr int recordActionsId = 16385;

    // Set while the view re-centres on its scene after a scroll range change;
    // label items ignore drags meanwhile.
    bool viewCentering = false;

signals:
    // Deselects every label item.
    void cancelItemSelected();
    void exitSignal();
    void showHostwidgetSignal();
    // A label document asked for by a later instance or on the command line.
    void openFileRequested(const QString &path);

public slots:
    void readSharedMemorySlot();
    void openArgumentFiles();
    // Arms the icon tool: the next click on the label places the picked icon.
    void fontIconAction_triggered();

    // Data source and records of the current label.
    void databaseButton(int state);
    void loadDatabaseFinishedSlot(const QString &id, const QString &filename);
    void firstRecord();
    void previousRecord();
    void nextRecord();
    void lastRecord();

private:
    QSharedMemory m_sharedMemory;
    bool m_isCreator = false;
    QTimer *m_pollTimer = nullptr;
    QTimer *m_argumentsTimer = nullptr;
    QMap<int, QVariant> m_actionStates;
};
