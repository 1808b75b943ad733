#pragma once

#include "PaperProperty.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSharedMemory>
#include <QString>
#include <QVariant>
#include <QWidget>

class ActionButtonEnable;
class ActionMaps;
class GraphicsView;
class PaperItem;
class QGraphicsItem;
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

    ActionMaps *actionMaps() const { return m_actionMaps; }
    ActionButtonEnable *actionButtonEnable() const { return m_actionButtonEnable; }
    // Hands a copy of the map of action ids to the action enabler.
    void setActionStateChanged(const QMap<int, QVariant> &map);
    // The enable state of nothing, one or several selected items; a text
    // among them enables its black-and-white reverse.
    void updateSelectionActionState(const QList<QGraphicsItem *> &selected);
    // Shows the panel in the side pane, or the default pane for null.
    void addPropertyWidget(QWidget *panel);
    QWidget *propertyWidget() const { return m_propertyWidget; }

    // A document's view and scene, the scene made current, its paper built
    // from the record at the fit zoom and its drawing tools ready.
    GraphicsView *createLabelTab(const PaperProperty &property);
    // The zoom at which a paper of that size fits the designer's area.
    double getFitZoomFactor(double widthMM, double heightMM, int rotate, double dpi) const;
    // Applies a whole paper record to the current label, its items keeping
    // their rotations.
    void setPaperProperty(PaperProperty property);
    void setPaperRotate(PaperItem *paper, int degrees);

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
    void action_allselect_triggered();
    // Opens the label set-up for the current paper; a confirmed change is one
    // undo step.
    void action_papersettings_triggered();
    void canUndoSlot(bool canUndo);
    void canRedoSlot(bool canRedo);
    void mouseMovePosSlot(const QPointF &) {}
    // A finished cloud download; a background picture goes to the current
    // label when it still asks for that address.
    void downloadCloudFileSlot(const QString &path, const QVariant &info);

private:
    QSharedMemory m_sharedMemory;
    bool m_isCreator = false;
    QTimer *m_pollTimer = nullptr;
    QTimer *m_argumentsTimer = nullptr;
    ActionMaps *m_actionMaps = nullptr;
    ActionButtonEnable *m_actionButtonEnable = nullptr;
    QPointer<QWidget> m_propertyWidget;
    QList<GraphicsView *> m_labelViews;
};
