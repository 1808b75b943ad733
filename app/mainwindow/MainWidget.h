#pragma once

#include "PaperProperty.h"

#include <QList>
#include <QPair>
#include <QSharedMemory>
#include <QString>
#include <QStringList>
#include <QWidget>

class GraphicsScene;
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
    // Opens a label document file in a tab of its own; one already open is
    // only announced again.
    void openFile(const QString &path, const QString &fileName, bool printNow);

    bool isSharedMemoryCreator() const { return m_isCreator; }

    // A design tab for a label: its scene with the paper, made current. opened
    // says the paper comes from a document, whose zoom it keeps.
    GraphicsScene *createLabelTab(bool opened, PaperProperty paper, int kind, QString name,
                                  const QString &cloudId, const QString &fatherId);
    QList<GraphicsScene *> labelScenes() const { return m_labelScenes; }
    // The largest zoom, 0.4 times a power of 1.25 up to 20, at which the label
    // fits the tab area with a margin.
    double getFitZoomFactor(double widthMm, double heightMm, int rotated, double dpi) const;
    // Asks the cloud for a file's details; until the cloud requests are here
    // the request is only recorded.
    int getFileDetail(const QString &id, int fileType);
    QList<QPair<QString, int>> fileDetailRequests() const { return m_fileDetailRequests; }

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

private:
    QSharedMemory m_sharedMemory;
    bool m_isCreator = false;
    QTimer *m_pollTimer = nullptr;
    QTimer *m_argumentsTimer = nullptr;
    QList<GraphicsScene *> m_labelScenes;
    QList<QPair<QString, int>> m_fileDetailRequests;
    QStringList m_documentPaths;
};

// The one main window, which the document reader and the items reach it by.
extern MainWidget *mainWidgetInstance;
