/*
 * Hosts the frameless main window: a title widget with a two-page tab widget laid over it, holding
 * the label manager and the label editor. It also handles its own resizing, shortcuts, file drops
 * and saved window size. The constructor builds the UI and registers itself and the editor with
 * AppWindows. It then wires signals, many through relay, which connects only where both ends
 * exist, and finally restores and shows the saved size. Resizing runs two ways. An
 * application-wide event filter hands presses in the frame bands to the window manager. Where that
 * is refused, the mouse handlers move the edges named by regionCode themselves, and acceptsSize
 * checks each result.
 */
#include "HostWidget.h"

#include "AppContextLoader.h"
#include "AppWindows.h"
#include "GraphicsScene.h"
#include "IApplicationContext.h"
#include "IHostProbeService.h"
#include "IOManager.h"
#include "LabelManageTab.h"
#include "LabelManager.h"
#include "Log.h"
#include "MainTitleButton.h"
#include "MainTitleWidget.h"
#include "MainWidget.h"
#include "NetworkLinkProbe.h"
#include "NetworkServer.h"
#include "OEMManager.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "SequenceFrame.h"
#include "UserLoginDataProc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Indexes of the two pages, in the order setupUi adds them.
constexpr int labelManagerTab = 0;
constexpr int labelEditTab = 1;
// Values stored in WindowInfo::wndtype: restoreWindowSize maximises on 0 and otherwise resizes and
// shows the window normally.
constexpr int normalWindowType = 1;
constexpr int maximisedWindowType = 0;
// Margin around the content while the window is not maximised; applyFrameMargins drops it to 0
// when maximised.
constexpr int normalMargin = 3;
constexpr int titleButtonsHeight = 40;
constexpr int printingFrameMs = 500;
// The initial size, and the least size acceptsSize demands wherever the screen can hold it.
// Otherwise smallestSize is the floor, which is also the widget's minimum size.
const QSize designSize(1098, 866);
const QSize smallestSize(800, 600);

// Codes hitTest returns for the bands of the frame; 0 means outside every band.
enum Hit { HtLeft = 10, HtRight = 11, HtTop = 12, HtTopLeft = 13, HtTopRight = 14, HtBottom = 15,
           HtBottomLeft = 16, HtBottomRight = 17 };

// Region code -> the cursor it shows and the edges a drag moves.
struct RegionRule
{
    // A regionCode value: the tens digit is the row (1 top, 2 middle, 3 bottom) and the units
    // digit the column (1 left, 2 middle, 3 right).
    int region;
    Qt::CursorShape cursor;
    Qt::Edges edges;
};

// One rule per border code. Code 22, the interior, has no rule, so ruleOf returns null there and
// the cursor stays an arrow.
const RegionRule regionRules[] = {
    {11, Qt::SizeFDiagCursor, Qt::LeftEdge | Qt::TopEdge},
    {12, Qt::SizeVerCursor, Qt::TopEdge},
    {13, Qt::SizeBDiagCursor, Qt::TopEdge | Qt::RightEdge},
    {21, Qt::SizeHorCursor, Qt::LeftEdge},
    {23, Qt::SizeHorCursor, Qt::RightEdge},
    {31, Qt::SizeBDiagCursor, Qt::LeftEdge | Qt::BottomEdge},
    {32, Qt::SizeVerCursor, Qt::BottomEdge},
    {33, Qt::SizeFDiagCursor, Qt::RightEdge | Qt::BottomEdge},
};

// Linear search of the rules; returns null for any code not listed.
const RegionRule *ruleOf(int region)
{
    for (const RegionRule &rule : regionRules) {
        if (rule.region == region)
            return &rule;
    }
    return nullptr;
}

// Returns the host OS version from the probe service. It returns an empty string when the context,
// the service or the version is missing, and an empty string then fails offersSystemMenu's
// four-part check.
QString hostOsVersion()
{
    IApplicationContext *context = AppContextLoader::instance()->context();
    if (!context)
        return QString();
    auto *probe = static_cast<IHostProbeService *>(context->QueryService("getHostProbeServiceInterface"));
    const char *version = probe ? probe->getOsVersion() : nullptr;
    return version ? QString::fromUtf8(version) : QString();
}

} // namespace

// Needs at least four dot-separated parts and a major.minor of 6.2 or above. "6.1.7601.0" gives
// false, "6.2.9200.0" and "10.0.19045.0" give true, and "6.3" gives false for having only two
// parts.
bool HostWidget::offersSystemMenu(const QString &version)
{
    const QStringList parts = version.split('.');
    if (parts.size() < 4)
        return false;
    const int major = parts.at(0).toInt();
    return major > 6 || (major == 6 && parts.at(1).toInt() >= 2);
}

HostWidget::HostWidget(QWidget *parent) : QWidget(parent)
{
    // setupUi must run first: the registrations, relays and connections below all use the widgets
    // it creates.
    setupUi();
    AppWindows::setHostWindow(this);
    AppWindows::setMainWindow(m_mainWidget);
    chooseWindowFlags();
    relay(m_mainWidget, SIGNAL(showHostwidgetSignal()), this, SLOT(showHostwidgetSlot()));
    m_sequence = new SequenceFrame(this);
    connect(&UserLoginDataProc::getInstance(), &UserLoginDataProc::printerIsBusySignal, this,
            &HostWidget::showPrintingSequenceSlot);
    m_titleWidget->setTitle(QString());
    // Created before connectTitleBar, which connects its signals. placeTitleButtons puts it over
    // the title's right end.
    m_titleButton = new MainTitleButton(m_titleWidget);
    connectTitleBar();
    connectMainWidget();
    connectCloudSession();
    setupTabButtons();
    createShortcuts();
    setAcceptDrops(true);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
    // The filter sees the events of every object in the application; the destructor removes it.
    qApp->installEventFilter(this);
    // Shows the window, so it appears as soon as construction ends.
    restoreWindowSize();
}

HostWidget::~HostWidget()
{
    qApp->removeEventFilter(this);
}

void HostWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("HostWidget");
    resize(designSize);
    setMinimumSize(smallestSize);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName("verticalLayout");
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(normalMargin, normalMargin, normalMargin, normalMargin);
    m_titleWidget = new MainTitleWidget(this);
    m_titleWidget->setObjectName("mainTitleWidget");
    m_layout->addWidget(m_titleWidget);

    // The tab widget lies over the title widget, whose strip shows beside the tabs.
    m_tabWidget = new QTabWidget(m_titleWidget);
    m_tabWidget->setObjectName("tabWidget");
    m_tabWidget->setIconSize(QSize(17, 17));
    m_tabWidget->setTabsClosable(true);

    auto *managerPage = new QWidget;
    managerPage->setObjectName("newLabelManagerTab");
    auto *managerLayout = new QHBoxLayout(managerPage);
    managerLayout->setObjectName("horizontalLayout_3");
    managerLayout->setSpacing(0);
    managerLayout->setContentsMargins(0, 0, 0, 0);
    m_labelManager = new LabelManager(managerPage);
    managerLayout->addWidget(m_labelManager);
    // The manager tab's text stays empty; setupTabButtons puts a LabelManageTab widget on its
    // right side instead.
    m_tabWidget->addTab(managerPage, QString());

    auto *editPage = new QWidget;
    editPage->setObjectName("labelEditTab");
    auto *editLayout = new QHBoxLayout(editPage);
    editLayout->setObjectName("horizontalLayout_2");
    editLayout->setSpacing(0);
    editLayout->setContentsMargins(0, 0, 0, 0);
    m_mainWidget = new MainWidget(editPage);
    editLayout->addWidget(m_mainWidget);
    m_tabWidget->addTab(editPage, QString());
    retranslateUi();
    m_tabWidget->setCurrentIndex(labelManagerTab);
    // Connects on_tabWidget_currentChanged through the object name "tabWidget", so that name must
    // be set before this call.
    QMetaObject::connectSlotsByName(this);
}

void HostWidget::retranslateUi()
{
    setWindowTitle(tr("Tessra"));
    m_tabWidget->setTabText(labelManagerTab, QString());
    m_tabWidget->setTabText(labelEditTab, tr("Label design"));
}

// The window is always frameless with a minimise hint. The system-menu hint is added only when
// offersSystemMenu accepts the probed version.
void HostWidget::chooseWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint;
    if (offersSystemMenu(hostOsVersion()))
        flags |= Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
}

void HostWidget::connectTitleBar()
{
    connect(m_titleWidget, &MainTitleWidget::moveSignal, this, &HostWidget::moveSlot);
    connect(m_titleWidget, &MainTitleWidget::maximizeSignal, this, &HostWidget::maximizeSlot);
    connect(m_titleWidget, &MainTitleWidget::normalSignal, this, &HostWidget::normalSlot);
    connect(m_titleWidget, &MainTitleWidget::resizeSignal, this, &HostWidget::resizeSlot);
    connect(m_titleButton, &MainTitleButton::minimizeSignal, this, &HostWidget::minimizeSlot);
    connect(m_titleButton, &MainTitleButton::closeSignal, this, &HostWidget::onClose);
    connect(m_titleButton, &MainTitleButton::helpCenterSignal, this, &HostWidget::helpCenterSlot);
    connect(m_titleButton, &MainTitleButton::maximizeSignal, m_titleWidget,
            &MainTitleWidget::titleMaxBtnClickedSlot);
    connect(this, &HostWidget::maxBtnChangedSignal, m_titleButton, &MainTitleButton::maxBtnChangedSlot);
}

// Connects by signature when both ends have it: parts of the controller and
// of the cloud hub come with their own work.
void HostWidget::relay(QObject *sender, const char *signal, QObject *receiver, const char *method)
{
    // Skips the code character that the SIGNAL and SLOT macros put in front of the signature, so
    // the names can be looked up in the meta-objects.
    const QByteArray signalName = QMetaObject::normalizedSignature(signal + 1);
    const QByteArray methodName = QMetaObject::normalizedSignature(method + 1);
    // When either end lacks the member, nothing is connected and nothing is reported.
    // indexOfMethod also finds signals, so a signal can be the target, as in connectMainWidget.
    if (sender->metaObject()->indexOfSignal(signalName) >= 0 &&
        receiver->metaObject()->indexOfMethod(methodName) >= 0)
        connect(sender, signal, receiver, method);
}

void HostWidget::connectMainWidget()
{
    // Maximising sends false and restoring sends true through this relay to the editor's
    // windowMaxChangedSignal.
    relay(this, SIGNAL(showDragButtonSignal(bool)), m_mainWidget, SIGNAL(windowMaxChangedSignal(bool)));
    relay(m_mainWidget, SIGNAL(exitSignal()), this, SLOT(onClose()));
    relay(m_mainWidget, SIGNAL(geometryChangedSignal(QRect)), this, SLOT(geometryChangedSlot(QRect)));
    relay(m_mainWidget, SIGNAL(tabIndexChangedSignal(int)), this, SLOT(tabIndexChangedSlot(int)));
    relay(NetworkServer::getInstance(), SIGNAL(tabIndexChangedSignal(int)), this, SLOT(tabIndexChangedSlot(int)));
    relay(m_mainWidget, SIGNAL(subWebSignal(int)), this, SLOT(subWebSlot(int)));
    relay(m_mainWidget, SIGNAL(openFileIndexSignal(QString)), this, SLOT(openFileIndexSlot(QString)));
    relay(m_labelManager, SIGNAL(openFileIndexSignal(QString)), this, SLOT(openFileIndexSlot(QString)));
    relay(m_mainWidget, SIGNAL(refreshLabelManagerSignal()), this, SLOT(refreshLabelManagerSlot()));
    relay(m_mainWidget, SIGNAL(loginSucceedSignal()), this, SLOT(loginSucceedSlot()));
    relay(m_mainWidget, SIGNAL(checkVersionUpdateSignal()), this, SLOT(manualCheckNewVersion()));
    relay(m_labelManager, SIGNAL(tipOpenSignal()), m_mainWidget, SLOT(tipOpenSlot()));
    relay(m_labelManager, SIGNAL(quicklyCreateSignal(QVariant)), m_mainWidget, SLOT(quicklyNewLabelSlot(QVariant)));
    relay(m_mainWidget, SIGNAL(optionChangeSignal(OptionConfig, OptionConfig)), m_labelManager,
          SLOT(optionChangeSlot(OptionConfig, OptionConfig)));
    // Gives keyboard focus to the page that just became current.
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this](int) {
        if (QWidget *page = m_tabWidget->currentWidget())
            page->setFocus(Qt::OtherFocusReason);
    });
}

void HostWidget::setupTabButtons()
{
    QTabBar *bar = m_tabWidget->tabBar();
    bar->setTabButton(labelManagerTab, QTabBar::RightSide, new LabelManageTab);
    // Removes the close button that setTabsClosable put on the editor tab; deleteLater defers its
    // deletion.
    if (QWidget *close = bar->tabButton(labelEditTab, QTabBar::RightSide)) {
        bar->setTabButton(labelEditTab, QTabBar::RightSide, nullptr);
        close->deleteLater();
    }
    bar->setStyleSheet("QTabBar::close-button{border-style:none;image:url(:/labelmanager/pcicon/labelmanager/"
                       "malltabclose.png);}QTabBar::close-button:hover{border-style:none;image:url(:/"
                       "labelmanager/pcicon/labelmanager/malltabclosehover.png);}");
}

// Returns false without calling anything when the editor has no argument-free method of that name;
// otherwise returns the result of invokeMethod.
bool HostWidget::callMain(const char *method)
{
    // Operations of the controller that may not be built yet are asked by name.
    if (m_mainWidget->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(
            QByteArray(method) + "()")) < 0)
        return false;
    return QMetaObject::invokeMethod(m_mainWidget, method);
}

void HostWidget::createShortcuts()
{
    // Each key sequence calls the editor method of that name through callMain, so a missing method
    // makes the shortcut do nothing.
    const std::pair<const char *, const char *> shortcuts[] = {
        {"Ctrl+N", "action_new_triggered"},
        {"Ctrl+O", "action_open_triggered"},
        {"Ctrl+D", "action_option_triggered"},
    };
    for (const auto &entry : shortcuts) {
        auto *shortcut = new QShortcut(QKeySequence(entry.first), this);
        shortcut->setContext(Qt::WindowShortcut);
        const char *method = entry.second;
        connect(shortcut, &QShortcut::activated, this, [this, method] { callMain(method); });
    }
    auto *nextTab = new QShortcut(QKeySequence("Ctrl+Tab"), this);
    nextTab->setContext(Qt::WindowShortcut);
    connect(nextTab, &QShortcut::activated, this, [this] {
        // Wraps to the first tab: with two tabs, index 1 becomes (1 + 1) % 2 = 0.
        m_tabWidget->setCurrentIndex((m_tabWidget->currentIndex() + 1) % m_tabWidget->count());
    });
}

void HostWidget::restoreWindowSize()
{
    const WindowInfo info = IOManager::instance()->readWindowInfo();
    if (info.wndtype == maximisedWindowType) {
        showMaximized();
        return;
    }
    // A saved size that is zero or negative leaves the design size set in setupUi.
    if (info.wndwidth > 0 && info.wndheight > 0)
        resize(info.wndwidth, info.wndheight);
    showNormal();
}

void HostWidget::moveSlot(QPoint position)
{
    move(position);
    // The label manager is told about every move made from the title bar.
    m_labelManager->hostMoved();
}

void HostWidget::minimizeSlot()
{
    showMinimized();
}

void HostWidget::maximizeSlot()
{
    showMaximized();
    // The drag-handle signal reaches the editor through relay; the button signal switches the
    // title's maximise button.
    emit showDragButtonSignal(false);
    emit maxBtnChangedSignal(true);
}

void HostWidget::normalSlot()
{
    showNormal();
    emit showDragButtonSignal(true);
    emit maxBtnChangedSignal(false);
}

void HostWidget::resizeSlot(QSize size)
{
    // The tab widget is not in the layout, so it follows the title widget's reported size here.
    m_tabWidget->resize(size);
    placeTitleButtons();
}

void HostWidget::placeTitleButtons()
{
    if (!m_titleButton)
        return;
    // Pins the buttons to the title widget's top right corner at a height of 40.
    m_titleButton->setGeometry(m_titleWidget->width() - m_titleButton->width(), 0, m_titleButton->width(),
                               titleButtonsHeight);
    m_titleButton->raise();
}

void HostWidget::onClose()
{
    // Closes the label tabs first when the editor offers closeAllLabelTabs. close() then runs
    // closeEvent, which may still refuse.
    callMain("closeAllLabelTabs");
    m_mainWidget->releaseBeforeExit();
    close();
}

void HostWidget::helpCenterSlot()
{
    // Only the address is known; the help button itself stays hidden.
    OEMManager::instance()->getWebsite();
}

// Moves the right and bottom edges by the travel from FootArrowWidget, and drops any size below
// acceptsSize's floor. For example, a 1098x866 window on a 1920x1040 available area with travel
// (20, -10) would become 1118x856. Its height is under 866, so nothing changes.
void HostWidget::geometryChangedSlot(QRect travel)
{
    QRect target = geometry();
    target.setRight(target.right() + travel.width());
    target.setBottom(target.bottom() + travel.height());
    // Without a screen, nothing is resized.
    const QScreen *screen = this->screen();
    if (screen && acceptsSize(target.size(), screen->availableSize()))
        setGeometry(target);
}

void HostWidget::tabIndexChangedSlot(int index)
{
    m_tabWidget->setCurrentIndex(index);
    if (QWidget *page = m_tabWidget->currentWidget())
        page->setFocus(Qt::OtherFocusReason);
}

// Records the index; refreshSlot and leaving the manager tab set it back to 0.
void HostWidget::subWebSlot(int index)
{
    m_subWeb = index;
}

void HostWidget::refreshSlot()
{
    m_subWeb = 0;
}

void HostWidget::openFileIndexSlot(const QString &fileName)
{
    // Switches to the editor before asking it to show the file's tab. The switch happens even when
    // the editor lacks showLabelTabByPath.
    m_tabWidget->setCurrentIndex(labelEditTab);
    if (m_mainWidget->metaObject()->indexOfMethod("showLabelTabByPath(QString)") >= 0)
        QMetaObject::invokeMethod(m_mainWidget, "showLabelTabByPath", Q_ARG(QString, fileName));
}

void HostWidget::refreshLabelManagerSlot()
{
    m_labelManager->refreshRecentFiles();
    // Cloud data is fetched again only when the manager's cloud part is ready and the network
    // server reports a connection.
    if (m_labelManager->isCloudReady() && NetworkServer::getInstance()->networkState())
        m_labelManager->updateMyCloudDataSlot();
}

void HostWidget::connectCloudSession()
{
    UserLoginDataProc *account = &UserLoginDataProc::getInstance();
    // A login signal and a mac-code signal both lead to loginSessionSlot.
    connect(account, &UserLoginDataProc::loginSignal, this, &HostWidget::loginSessionSlot);
    connect(account, &UserLoginDataProc::macCodeSignal, this, &HostWidget::loginSessionSlot);
    connect(account, &UserLoginDataProc::logoutSignal, this, &HostWidget::logoutSessionSlot);
    connect(NetworkServer::getInstance(), &NetworkServer::networkStateChange, this,
            &HostWidget::networkStateChangeSlot);
    // Owned by this widget and started here; linkProbe asks it for a probe on demand.
    m_linkProbe = new NetworkLinkProbe(this);
    m_linkProbe->start();
}

void HostWidget::linkProbe()
{
    m_linkProbe->probe();
}

void HostWidget::networkStateChangeSlot(bool state)
{
    // Each session slot forwards the event only while the editor has a cloud save/open dialog.
    if (SaveOpenCloudDocumentDialog *dialog = m_mainWidget->saveOpenCloudDialog())
        dialog->networkStateChanged(state);
}

void HostWidget::loginSessionSlot()
{
    if (SaveOpenCloudDocumentDialog *dialog = m_mainWidget->saveOpenCloudDialog())
        dialog->loginSucceed();
}

void HostWidget::logoutSessionSlot()
{
    if (SaveOpenCloudDocumentDialog *dialog = m_mainWidget->saveOpenCloudDialog())
        dialog->logoutSucceed();
}

void HostWidget::loginSucceedSlot()
{
    m_labelManager->loginSucceed();
}

void HostWidget::showHostwidgetSlot()
{
    // With a native window, it is maximised, raised and activated; show() then runs in every case.
    if (windowHandle()) {
        LOG_TRACE("%s", "");
        showMaximized();
        raise();
        activateWindow();
    }
    show();
}

void HostWidget::showPrintingSequenceSlot()
{
    // Each report of a busy printer restarts the sequence with 500 ms frames and auto-hide.
    m_sequence->setAutoHide(true);
    m_sequence->start(printingFrameMs);
}

void HostWidget::on_tabWidget_currentChanged(int index)
{
    // Any tab other than the manager resets m_subWeb to 0.
    if (index != labelManagerTab)
        m_subWeb = 0;
}

void HostWidget::closeEvent(QCloseEvent *event)
{
    // The editor decides whether exit may go ahead, given whether the window is visible. On
    // refusal, its shared memory is set up again and the close is ignored, so no window size is
    // saved.
    if (!m_mainWidget->action_exit_triggered(isVisible())) {
        m_mainWidget->initSharedMemory();
        event->ignore();
        return;
    }
    WindowInfo info;
    // Saves maximised as 0 and normal as 1, with the current size, for restoreWindowSize at the
    // next start.
    info.wndtype = isMaximized() ? maximisedWindowType : normalWindowType;
    info.wndwidth = width();
    info.wndheight = height();
    IOManager::instance()->writeWindowInfo(info);
    m_mainWidget->releaseBeforeExit();
    event->accept();
}

void HostWidget::applyFrameMargins()
{
    // Called on every window state change, so the border band disappears while maximised.
    const int margin = isMaximized() ? 0 : normalMargin;
    m_layout->setContentsMargins(margin, margin, margin, margin);
}

void HostWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else if (event->type() == QEvent::WindowStateChange)
        applyFrameMargins();
    QWidget::changeEvent(event);
}

void HostWidget::resizeEvent(QResizeEvent *event)
{
    // Re-pins the title buttons and tells the manager the new size.
    placeTitleButtons();
    m_labelManager->hostResized(size());
    QWidget::resizeEvent(event);
}

// Classifies a point against the bands, bandDepth pixels deep, along each side of r. Corners are
// checked first, so a corner point is never taken for a side. A point outside r gives 0, and so
// does a point in the interior.
int HostWidget::hitTest(const QRect &r, const QPoint &p)
{
    if (!r.contains(p))
        return 0;
    const bool left = p.x() < r.left() + bandDepth;
    const bool right = p.x() >= r.left() + r.width() - bandDepth;
    const bool top = p.y() < r.top() + bandDepth;
    const bool bottom = p.y() >= r.top() + r.height() - bandDepth;
    if (bottom && left)
        return HtBottomLeft;
    if (bottom && right)
        return HtBottomRight;
    if (top && left)
        return HtTopLeft;
    if (top && right)
        return HtTopRight;
    if (left)
        return HtLeft;
    if (right)
        return HtRight;
    if (bottom)
        return HtBottom;
    if (top)
        return HtTop;
    return 0;
}

Qt::Edges HostWidget::edgesOf(int hit)
{
    switch (hit) {
    case HtLeft: return Qt::LeftEdge;
    case HtRight: return Qt::RightEdge;
    case HtTop: return Qt::TopEdge;
    case HtBottom: return Qt::BottomEdge;
    case HtTopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case HtTopRight: return Qt::TopEdge | Qt::RightEdge;
    case HtBottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case HtBottomRight: return Qt::BottomEdge | Qt::RightEdge;
    default: return Qt::Edges();
    }
}

// Splits the widget, in local coordinates, into a grid with a 3-pixel border. In a 1098x866
// widget, (1096, 500) has x above 1095, giving column 3, and y in the middle, giving row 20: code
// 23, a right-edge resize. (0, 0) gives 11.
int HostWidget::regionCode(const QPoint &pos, const QSize &size)
{
    const int column = pos.x() <= 2 ? 1 : (pos.x() > size.width() - 3 ? 3 : 2);
    const int row = pos.y() <= 2 ? 10 : (pos.y() > size.height() - 3 ? 30 : 20);
    return row + column;
}

// Moves only the edges named by the region's rule, each by the travel since the press. From (100,
// 100, 1098x866), region 33 with travel (30, 20) moves the right and bottom edges out, giving
// 1128x886. Region 22, or any unlisted code, returns start unchanged.
QRect HostWidget::resizedGeometry(const QRect &start, int region, const QPoint &travel)
{
    QRect target = start;
    const RegionRule *rule = ruleOf(region);
    if (!rule)
        return target;
    if (rule->edges & Qt::LeftEdge)
        target.setLeft(start.left() + travel.x());
    if (rule->edges & Qt::RightEdge)
        target.setRight(start.right() + travel.x());
    if (rule->edges & Qt::TopEdge)
        target.setTop(start.top() + travel.y());
    if (rule->edges & Qt::BottomEdge)
        target.setBottom(start.bottom() + travel.y());
    return target;
}

// For each axis, the floor is the design size where the available area can hold it, and the
// smallest size otherwise. On a 1366x728 area, the floor is 1098 wide but only 600 high.
bool HostWidget::acceptsSize(const QSize &size, const QSize &available)
{
    const int leastWidth = available.width() >= designSize.width() ? designSize.width() : smallestSize.width();
    const int leastHeight =
        available.height() >= designSize.height() ? designSize.height() : smallestSize.height();
    return size.width() >= leastWidth && size.height() >= leastHeight;
}

void HostWidget::mousePressEvent(QMouseEvent *event)
{
    // Starts a manual resize only for a left press outside the interior code 22. The press
    // geometry and global position are kept as the base from which every move is measured.
    m_region = regionCode(event->pos(), size());
    m_resizing = event->button() == Qt::LeftButton && m_region != 22;
    m_pressGeometry = geometry();
    m_pressGlobal = event->globalPos();
    QWidget::mousePressEvent(event);
}

void HostWidget::mouseMoveEvent(QMouseEvent *event)
{
    // While maximised, neither the cursor nor the size changes.
    if (!isMaximized()) {
        const RegionRule *rule = ruleOf(regionCode(event->pos(), size()));
        // Mouse tracking makes this run on hover too, so the border cursor shows before any press.
        setCursor(rule ? rule->cursor : Qt::ArrowCursor);
        if (m_resizing) {
            // Measured from the press rather than the last move, so each move gives the geometry
            // for the whole drag so far and a rejected move leaves nothing behind.
            const QRect target = resizedGeometry(m_pressGeometry, m_region, event->globalPos() - m_pressGlobal);
            const QScreen *screen = this->screen();
            if (screen && acceptsSize(target.size(), screen->availableSize()))
                setGeometry(target);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void HostWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_resizing = false;
    setCursor(Qt::ArrowCursor);
    QApplication::restoreOverrideCursor();
    QWidget::mouseReleaseEvent(event);
}

void HostWidget::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QApplication::restoreOverrideCursor();
    QWidget::leaveEvent(event);
}

bool HostWidget::startSystemResize(const QPoint &globalPos)
{
    // A point outside every band gives empty edges, so no resize starts and false is returned.
    // False is also returned when there is no native window or the platform refuses.
    const Qt::Edges edges = edgesOf(hitTest(frameGeometry(), globalPos));
    QWindow *handle = windowHandle();
    return edges && handle && handle->startSystemResize(edges);
}

bool HostWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A press in a resize band, wherever a child lies under it, is the window
    // manager's resize while the window is normal.
    if (event->type() == QEvent::MouseButtonPress && !isMaximized() && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        auto *press = static_cast<QMouseEvent *>(event);
        // Returning true swallows the press, so the child under it never receives it; otherwise
        // the press is delivered as usual.
        if (press->button() == Qt::LeftButton && startSystemResize(press->globalPos()))
            return true;
    }
    // Checked on every paint of a widget in this window until the first such paint sets
    // m_pageQueued, so the page is made only once.
    if (event->type() == QEvent::Paint && !m_pageQueued && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this) {
        // The home page is made once the window's first frame is drawn: the
        // engine's start would otherwise keep the window from showing.
        m_pageQueued = true;
        // The zero-delay timer runs makePage after the current event has been handled.
        QTimer::singleShot(0, m_labelManager, &LabelManager::makePage);
    }
    return QWidget::eventFilter(watched, event);
}

// Collects local paths whose suffix matches; non-local URLs give an empty path and are skipped.
// "a.TSR" is left out of the case-sensitive "tsr" search, while "b.PNG" passes the
// case-insensitive "png" one.
QStringList HostWidget::droppedFiles(const QMimeData *data, const QString &suffix,
                                     Qt::CaseSensitivity sensitivity)
{
    QStringList files;
    for (const QUrl &url : data->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo(path).suffix().compare(suffix, sensitivity) == 0)
            files << path;
    }
    return files;
}

void HostWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepts any drag that carries a URI list; files are filtered only on drop.
    if (event->mimeData()->hasFormat("text/uri-list"))
        event->acceptProposedAction();
}

void HostWidget::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const QStringList documents = droppedFiles(data, "tsr", Qt::CaseSensitive);
    // Each .tsr document is opened through the editor, one call per file.
    for (const QString &path : documents)
        m_mainWidget->openFile(path, QString(), false);
    // Any number of PNG files leads to a single dropPicture call at the drop point, converted to
    // global coordinates.
    if (!droppedFiles(data, "png", Qt::CaseInsensitive).isEmpty())
        dropPicture(mapToGlobal(event->pos()));
    // The drop is accepted even when no file matched.
    event->acceptProposedAction();
}

// Uses the first view of the current scene. Nothing happens without a scene, without a visible
// view, or when the point falls outside that view. The point is mapped from global to view to
// scene coordinates before dropFontIconItem receives it.
void HostWidget::dropPicture(const QPoint &globalPos)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    QGraphicsView *view = scene ? scene->views().value(0) : nullptr;
    if (!view || !view->isVisible())
        return;
    const QPoint inView = view->mapFromGlobal(globalPos);
    if (view->rect().contains(inView))
        scene->dropFontIconItem(view->mapToScene(inView).toPoint());
}
