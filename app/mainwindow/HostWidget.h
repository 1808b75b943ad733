#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class LabelManager;
class MainTitleButton;
class MainTitleWidget;
class MainWidget;
class NetworkLinkProbe;
class QMimeData;
class QTabWidget;
class QVBoxLayout;
class SequenceFrame;

// The program's one top-level window: a frameless window whose tabs hold the
// label manager's home page and the designer's main window. It owns the
// shortcuts of both tabs, file drops, the stored size and the close sequence.
class HostWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HostWidget(QWidget *parent = nullptr);
    ~HostWidget() override;

    MainWidget *mainWidget() const { return m_mainWidget; }
    MainTitleWidget *titleWidget() const { return m_titleWidget; }
    MainTitleButton *titleButtons() const { return m_titleButton; }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    LabelManager *labelManager() const { return m_labelManager; }
    NetworkLinkProbe *networkLinkProbe() const { return m_linkProbe; }
    int subWebIndex() const { return m_subWeb; }

    // Depth of the resize bands along the edges.
    static constexpr int bandDepth = 9;
    // The band a screen point lies in for a window rectangle: 16 bottom-left,
    // 17 bottom-right, 13 top-left, 14 top-right, 10 left, 11 right, 15 bottom,
    // 12 top; 0 outside every band.
    static int hitTest(const QRect &windowRect, const QPoint &globalPos);
    // The window edges a hit-test answer stands for.
    static Qt::Edges edgesOf(int hit);
    // Region code of a window point for the own resizing: 11 .. 33.
    static int regionCode(const QPoint &pos, const QSize &windowSize);
    // The geometry a drag of `travel` in `region` gives from `start`.
    static QRect resizedGeometry(const QRect &start, int region, const QPoint &travel);
    // Whether the own resizing may give the window this size on that screen:
    // 1098 x 866 where the available screen holds it, else 800 x 600.
    static bool acceptsSize(const QSize &size, const QSize &available);
    // Whether an operating-system version text "a.b.c.d" offers the system
    // menu: from 6.2 on.
    static bool offersSystemMenu(const QString &version);
    // The local label documents and pictures a drop offers.
    static QStringList droppedFiles(const QMimeData *data, const QString &suffix,
                                    Qt::CaseSensitivity sensitivity);

signals:
    void showDragButtonSignal(bool show);
    void maxBtnChangedSignal(bool isMax);

public slots:
    void moveSlot(QPoint position);
    void minimizeSlot();
    void maximizeSlot();
    void normalSlot();
    void resizeSlot(QSize size);
    // Lets the main window finish, gives up the single-instance segment and closes.
    void onClose();
    void helpCenterSlot();
    void geometryChangedSlot(QRect travel);
    void tabIndexChangedSlot(int index);
    void subWebSlot(int index);
    void openFileIndexSlot(const QString &fileName);
    void refreshLabelManagerSlot();
    void loginSucceedSlot();
    void showHostwidgetSlot();
    void showPrintingSequenceSlot();
    void checkVersionUpdate() {}
    void manualCheckNewVersion() {}
    void refreshSlot();
    void on_tabWidget_currentChanged(int index);
    void on_tabWidget_tabCloseRequested(int) {}
    // The account session and the network state reach the cloud dialog.
    void networkStateChangeSlot(bool state);
    void loginSessionSlot();
    void logoutSessionSlot();
    // Tries the cloud host now; the answer comes through the network server.
    void linkProbe();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void chooseWindowFlags();
    void connectTitleBar();
    void connectMainWidget();
    void connectCloudSession();
    void relay(QObject *sender, const char *signal, QObject *receiver, const char *method);
    void setupTabButtons();
    void createShortcuts();
    void restoreWindowSize();
    void placeTitleButtons();
    void applyFrameMargins();
    void dropPicture(const QPoint &globalPos);
    bool callMain(const char *method);
    bool startSystemResize(const QPoint &globalPos);

    QVBoxLayout *m_layout = nullptr;
    MainTitleWidget *m_titleWidget = nullptr;
    MainTitleButton *m_titleButton = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    LabelManager *m_labelManager = nullptr;
    MainWidget *m_mainWidget = nullptr;
    SequenceFrame *m_sequence = nullptr;
    NetworkLinkProbe *m_linkProbe = nullptr;
    bool m_pageQueued = false;
    int m_region = 22;
    bool m_resizing = false;
    QRect m_pressGeometry;
    QPoint m_pressGlobal;
    int m_subWeb = 0;
};
