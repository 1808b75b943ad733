#pragma once

#include "NamedLock.h"
#include "PaperProperty.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QSharedMemory>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class ActionButtonEnable;
class ActionMaps;
class CenterWidget;
class FootWidget;
class GraphicsScene;
class GraphicsView;
class LeftMenuWidget;
class PaperItem;
class QGraphicsItem;
class QHBoxLayout;
class QTimer;
class QVBoxLayout;
class ToolBar;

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
    static constexpr int segmentLockMs = 1000;

    // The segment's key file in this user's private runtime folder; empty
    // when there is none.
    static QString sharedMemoryNativeKey();

    // Whether an instance of this user that still lives owns the segment. A
    // segment left behind by a crashed instance is removed on the way; one of
    // another user never counts.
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

    // The four areas of the form.
    ToolBar *toolBar() const { return m_toolBar; }
    LeftMenuWidget *leftMenuWidget() const { return m_leftMenu; }
    CenterWidget *centerWidget() const { return m_centerWidget; }
    FootWidget *footWidget() const { return m_footWidget; }
    // Refills the foot bar's printer box; after a change of the printer list
    // the hub is told that the choice was reset.
    void refreshPrinterBox(bool afterChange);
    // A design tab for a label: its scene with the paper, made current. opened
    // says the paper comes from a document, whose zoom it keeps.
    GraphicsScene *createLabelTab(bool opened, PaperProperty paper, int kind, QString name,
                                  const QString &cloudId, const QString &fatherId);
    QList<GraphicsScene *> labelScenes() const { return m_labelScenes; }
    // Asks the cloud for a file's details; until the cloud requests are here
    // the request is only recorded.
    int getFileDetail(const QString &id, int fileType);
    QList<QPair<QString, int>> fileDetailRequests() const { return m_fileDetailRequests; }
    // The last state given to each action id.
    QVariant actionState(int actionId) const { return m_actionStates.value(actionId); }
    // The record buttons' action id.
    static constexpr int recordActionsId = 16385;
    ActionMaps *actionMaps() const { return m_actionMaps; }
    ActionButtonEnable *actionButtonEnable() const { return m_actionButtonEnable; }
    // Hands a copy of the map of action ids to the action enabler.
    void setActionStateChanged(const QMap<int, QVariant> &map);
    // The enable state of nothing, one or several selected items; a text
    // among them enables its black-and-white reverse.
    void updateSelectionActionState(const QList<QGraphicsItem *> &selected);
    // Shows the panel in the side pane, or the default pane for null.
    void addPropertyWidget(QWidget *panel);
    // Takes a panel out of the side stack before it is deleted.
    void removePropertyWidget(QWidget *panel);
    QWidget *propertyWidget() const { return m_propertyWidget; }

    // A new label's view and scene, the scene made current, its paper built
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
    // A document should be shown in the editor.
    void openFileIndexSignal(const QString &fileName);
    // Relayed to the foot bar: the corner handle shows while the host is normal.
    void windowMaxChangedSignal(bool showHandle);
    // The foot bar's corner handle travelled; the host window resizes by it.
    void geometryChangedSignal(QRect travel);
    void tabIndexChangedSignal(int index);
    void subWebSignal(int subWeb);
    void refreshLabelManagerSignal();
    void loginSucceedSignal();
    void checkVersionUpdateSignal();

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

    // Data source and records of the current label.
    void databaseButton(int state);
    void loadDatabaseFinishedSlot(const QString &id, const QString &filename);
    void firstRecord();
    void previousRecord();
    void nextRecord();
    void lastRecord();

private:
    void setupUi();
    void connectFootBar();
    bool attachOwnSegment(const QString &key);
    // Writes the path when the segment is free; false while it is not.
    bool placeInSegment(const QByteArray &bytes);

    QVBoxLayout *m_mainLayout = nullptr;
    ToolBar *m_toolBar = nullptr;
    LeftMenuWidget *m_leftMenu = nullptr;
    CenterWidget *m_centerWidget = nullptr;
    FootWidget *m_footWidget = nullptr;
    QSharedMemory m_sharedMemory;
    // Serialises the two instances' reads and writes, with bounded waits.
    platform::NamedLock m_segmentLock{"ZiDidadSharedMemory"};
    bool m_isCreator = false;
    QTimer *m_pollTimer = nullptr;
    QTimer *m_argumentsTimer = nullptr;
    QList<GraphicsScene *> m_labelScenes;
    QList<QPair<QString, int>> m_fileDetailRequests;
    QStringList m_documentPaths;
    QMap<int, QVariant> m_actionStates;
    ActionMaps *m_actionMaps = nullptr;
    ActionButtonEnable *m_actionButtonEnable = nullptr;
    QPointer<QWidget> m_propertyWidget;
    QList<GraphicsView *> m_labelViews;
};

// The one main window, which the document reader and the items reach it by.
extern MainWidget *mainWidgetInstance;
