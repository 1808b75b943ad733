/*
 * Runs the Bluetooth printer picker as a frameless dialog that deletes itself on close, over a
 * stack of seven pages: searching, found printers, connecting, connected, not found and two cause
 * pages. The Bluetooth layer singleton drives it: found names fill the list, the end of a scan
 * shows the list or the not-found page, and connection statuses switch pages. setPage looks each
 * page up in kPageSteps for its title, animation and close timer, and the connected page's timer
 * closes the dialog. Only a click or key on the list picks a printer; picking emits
 * bluetoothChangedSignal and starts a connection, and moving away from the picked entry
 * disconnects it.
 */
#include "BluetoothDialog.h"

#include "BluetoothCauseWidget.h"
#include "LoadBluetoothDevice.h"
#include "LoadingAnimationWidget.h"
#include "TitleWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char kPrinterIcon[] = ":/pcicon/printericon/bluetoothprinter.png";
const char kNotFoundImage[] = ":/pcicon/printericon/printer1.png";
const char kConnectFailedImage[] = ":/pcicon/printericon/printer2.png";

enum class Animation { None, StartSearching, StopSearching, StartConnecting, StopConnecting };
enum class TimerStep { Keep, Start, Stop };

struct PageStep
{
    const char *title;
    Animation animation;
    TimerStep timer;
};

// What showing each page does, by page index.
const PageStep kPageSteps[] = {
    {QT_TRANSLATE_NOOP("BluetoothDialog", "Search"), Animation::StartSearching, TimerStep::Keep},
    {QT_TRANSLATE_NOOP("BluetoothDialog", "Search"), Animation::StopSearching, TimerStep::Keep},
    {QT_TRANSLATE_NOOP("BluetoothDialog", "Search"), Animation::StartConnecting, TimerStep::Keep},
    {QT_TRANSLATE_NOOP("BluetoothDialog", "Search"), Animation::StopConnecting, TimerStep::Start},
    {QT_TRANSLATE_NOOP("BluetoothDialog", "Search"), Animation::None, TimerStep::Keep},
    {QT_TRANSLATE_NOOP("BluetoothDialog", "View Reason"), Animation::None, TimerStep::Keep},
    {QT_TRANSLATE_NOOP("BluetoothDialog", "View Reason"), Animation::StopConnecting, TimerStep::Stop},
};
// kPageSteps is indexed by stack index, so its rows follow the order in which setupUi adds the
// pages; a page without a row is ignored by setPage. The connected row stops the connecting
// animation and starts the close timer, and the connect-cause row stops both.
constexpr int kPageCount = int(sizeof kPageSteps / sizeof kPageSteps[0]);

// The page each connection status shows; other statuses change nothing.
const struct
{
    int status;
    int page;
} kStatusPages[] = {
    {0, BluetoothDialog::ConnectedPage},
    {1, BluetoothDialog::ConnectingPage},
    {2, BluetoothDialog::ConnectCausePage},
};

// The layer takes an address as two 32-bit halves: 2^32 + 5 splits into low 5 and high 1.
quint32 lowHalf(unsigned long long address)
{
    return quint32(address & 0xFFFFFFFFu);
}

quint32 highHalf(unsigned long long address)
{
    return quint32(address >> 32);
}

// An entry with no address data gives 0.
unsigned long long addressOf(const QListWidgetItem *item)
{
    return item->data(BluetoothDialog::AddressRole).toULongLong();
}

// Called only for key presses, so the cast holds.
bool isChoosingKey(const QEvent *event)
{
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

// Out-of-class definitions of the static constexpr members, so that uses binding them to a
// reference also link before C++17.
constexpr int BluetoothDialog::AddressRole;
constexpr int BluetoothDialog::CloseDelayMs;

BluetoothDialog::BluetoothDialog(QWidget *parent) : ShadowDialog(parent)
{
    // setupUi must run first, because the title lookup, the connections and retranslateUi all use
    // the widgets it makes.
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Closing, for example from timeoutSlot, destroys the dialog, and Qt removes its connections
    // to the layer singleton along with it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *title = findChild<TitleWidget *>(QStringLiteral("titleWidget"));
    title->setTitleText(tr("Search"));
    connectTitleBar(title);
    connect(m_list, &QListWidget::currentItemChanged, this, &BluetoothDialog::currentItemChangedSlot);
    m_scanCause->setTipIcon(kNotFoundImage);
    m_connectCause->setTipIcon(kConnectFailedImage);
    connect(m_scanCause, &BluetoothCauseWidget::researchSignal, this, &BluetoothDialog::researchSlot);
    connect(m_connectCause, &BluetoothCauseWidget::researchSignal, this, &BluetoothDialog::researchSlot);
    retranslateUi();
    // The timer exists only from here on, and setPage and isTimerActive dereference it, so no page
    // may be set before this line.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &BluetoothDialog::timeoutSlot);
    LoadBluetoothDevice *layer = LoadBluetoothDevice::getInstance();
    // The layer's signals are connected last, once the list and timer they feed exist.
    connect(layer, &LoadBluetoothDevice::addBluetoothNameSignal, this, &BluetoothDialog::addBluetoothNameSlot);
    connect(layer, &LoadBluetoothDevice::scanFinishSignal, this, &BluetoothDialog::scanFinishSlot);
    connect(layer, &LoadBluetoothDevice::connectStatusSignal, this, &BluetoothDialog::connectStatusSlot);
}

BluetoothDialog::~BluetoothDialog() = default;

void BluetoothDialog::setupUi()
{
    setObjectName(QStringLiteral("BluetoothDialog"));
    setFixedSize(482, 650);
    // An opaque frame: the dialog's shadow falls around it, not under its texts.
    setStyleSheet(QStringLiteral("#backGroundWidget{background:#FFFFFF;border:none;}"
                                 "#bluetoothListWidget{border:1px solid #E9EAEC;border-radius:4px;font-size:14px;}"
                                 "#bluetoothListWidget::item{height:40px;}"));
    // The stack takes the frame's background widget as parent and all of the layout's stretch.
    Frame frame = buildFrame(QStringLiteral("verticalLayout"), QStringLiteral("verticalLayout_2"));
    m_stack = new QStackedWidget(frame.backGroundWidget);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    frame.backgroundLayout->addWidget(m_stack, 1);

    // Pages are added in kPageSteps order: searching 0, list 1, connecting 2, connected 3, not
    // found 4, scan cause 5, connect cause 6.
    m_stack->addWidget(buildLoadingPage("searchingPage", &m_searching));
    auto *listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("searchFinishedingPage"));
    auto *listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(20, 12, 20, 20);
    m_list = new QListWidget(listPage);
    m_list->setObjectName(QStringLiteral("bluetoothListWidget"));
    m_list->setIconSize(QSize(24, 24));
    // Keys arrive at the list itself but mouse presses at its viewport, so both are filtered so
    // that eventFilter can mark user choices.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    listLayout->addWidget(m_list);
    m_stack->addWidget(listPage);
    m_stack->addWidget(buildLoadingPage("connectingPage", &m_connecting));
    m_stack->addWidget(buildConnectedPage());
    m_stack->addWidget(buildNotFoundPage());
    m_scanCause = buildCausePage("scanCausePage");
    m_connectCause = buildCausePage("connectCausePage");
    QMetaObject::connectSlotsByName(this);
}

// Hands the page's animation out through the pointer, so setPage can start and stop it later.
QWidget *BluetoothDialog::buildLoadingPage(const char *name, LoadingAnimationWidget **animation)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    *animation = new LoadingAnimationWidget(page);
    layout->addWidget(*animation);
    return page;
}

QWidget *BluetoothDialog::buildConnectedPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("connectSuccessPage"));
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    auto *icon = new QLabel(page);
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setFixedSize(64, 64);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    m_connectedText = new QLabel(page);
    m_connectedText->setObjectName(QStringLiteral("textLabel"));
    m_connectedText->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_connectedText);
    layout->addStretch();
    return page;
}

QWidget *BluetoothDialog::buildNotFoundPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("scanAbnormalPage"));
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    auto *icon = new QLabel(page);
    icon->setObjectName(QStringLiteral("iconLabel0"));
    icon->setMinimumSize(120, 120);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    m_notFoundText = new QLabel(page);
    m_notFoundText->setObjectName(QStringLiteral("notFoundLabel"));
    m_notFoundText->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_notFoundText);
    m_viewReason = new QPushButton(page);
    m_viewReason->setObjectName(QStringLiteral("viewReasonBtn"));
    m_viewReason->setMinimumSize(160, 36);
    layout->addWidget(m_viewReason, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

// Unlike the other builders it adds the page to the stack itself, so the calling order fixes its
// index.
BluetoothCauseWidget *BluetoothDialog::buildCausePage(const char *name)
{
    auto *page = new BluetoothCauseWidget;
    page->setObjectName(QLatin1String(name));
    m_stack->addWidget(page);
    return page;
}

void BluetoothDialog::retranslateUi()
{
    m_searching->setLoadingText1(tr("Searching"));
    m_searching->setLoadingText2(tr("Search may take some time, please be patient"));
    m_connecting->setLoadingText1(tr("Connecting"));
    m_connecting->setLoadingText2(tr("Do not close"));
    m_connectedText->setText(tr("Connection successful"));
    m_notFoundText->setText(tr("Printer Not Found"));
    m_viewReason->setText(tr("View Reason"));
    m_scanCause->setTipText(tr("Printer Not Found"));
    m_connectCause->setTipText(tr("Printer Connection Failure"));
    // The title follows the current page's row; qBound covers the -1 that an empty stack reports.
    if (auto *title = findChild<TitleWidget *>(QStringLiteral("titleWidget")))
        title->setTitleText(tr(kPageSteps[qBound(0, currentPage(), kPageCount - 1)].title));
}

void BluetoothDialog::changeEvent(QEvent *event)
{
    // retranslateUi needs the pages, so it is skipped while m_stack is still unset.
    if (event->type() == QEvent::LanguageChange && m_stack)
        retranslateUi();
    ShadowDialog::changeEvent(event);
}

int BluetoothDialog::currentPage() const
{
    return m_stack->currentIndex();
}

bool BluetoothDialog::isTimerActive() const
{
    return m_timer->isActive();
}

void BluetoothDialog::setPage(int index)
{
    // An index outside kPageSteps is ignored, leaving the page, title, animation and timer
    // unchanged.
    if (index < 0 || index >= kPageCount)
        return;
    m_stack->setCurrentIndex(index);
    const PageStep &step = kPageSteps[index];
    findChild<TitleWidget *>(QStringLiteral("titleWidget"))->setTitleText(tr(step.title));
    switch (step.animation) {
    case Animation::StartSearching: m_searching->start(); break;
    case Animation::StopSearching: m_searching->stop(); break;
    case Animation::StartConnecting: m_connecting->start(); break;
    case Animation::StopConnecting: m_connecting->stop(); break;
    case Animation::None: break;
    }
    // Keep leaves a running close timer running, so it may fire on whatever page is shown then;
    // timeoutSlot checks for that.
    if (step.timer == TimerStep::Start)
        m_timer->start(CloseDelayMs);
    else if (step.timer == TimerStep::Stop)
        m_timer->stop();
}

void BluetoothDialog::researchSlot()
{
    // Clearing ends the current entry, which disconnects a picked printer.
    m_list->clear();
    m_picked = nullptr;
    // The list stays disabled until scanFinishSlot, so eventFilter picks nothing from a list that
    // is still filling.
    m_list->setEnabled(false);
    // An empty name with address 0 tells listeners that no printer is chosen.
    emit bluetoothChangedSignal(QString(), 0);
    setPage(SearchingPage);
    LoadBluetoothDevice *layer = LoadBluetoothDevice::getInstance();
    // Without a Bluetooth interface no scan is asked for, while the searching page is already
    // shown.
    if (layer->getInterface())
        layer->scanNearBluetooth();
}

void BluetoothDialog::scanFinishSlot()
{
    m_list->setEnabled(true);
    // An empty list, meaning no printer was found, shows the not-found page.
    setPage(m_list->count() > 0 ? ListPage : NotFoundPage);
}

void BluetoothDialog::addBluetoothNameSlot(const QString &name, unsigned long long address)
{
    // Each report appends an entry, with no check for an address that is already listed.
    auto *item = new QListWidgetItem(QIcon(kPrinterIcon), name);
    item->setData(AddressRole, QVariant::fromValue<qulonglong>(address));
    m_list->addItem(item);
}

void BluetoothDialog::on_viewReasonBtn_clicked()
{
    setPage(ScanCausePage);
}

void BluetoothDialog::connectStatusSlot(unsigned long long, int status)
{
    // The first row for the status wins; the address argument is not used.
    for (const auto &entry : kStatusPages)
        if (entry.status == status) {
            setPage(entry.page);
            return;
        }
}

void BluetoothDialog::timeoutSlot()
{
    // The close timer may fire after the user has left the connected page, and then it does
    // nothing.
    if (currentPage() == ConnectedPage)
        close();
}

void BluetoothDialog::currentItemChangedSlot(QListWidgetItem *current, QListWidgetItem *previous)
{
    // Moving the current entry away from the picked printer, clearing the list included,
    // disconnects it and forgets the pick.
    if (previous && previous == m_picked) {
        const unsigned long long address = addressOf(previous);
        LoadBluetoothDevice::getInstance()->disconnectByAddress(lowHalf(address), highHalf(address));
        m_picked = nullptr;
    }
    // The list makes its first entry current when it takes the focus: only a
    // click or a key of the user chooses a printer.
    if (!current || !isUserPicking())
        return;
    pick(current);
}

void BluetoothDialog::pick(QListWidgetItem *item)
{
    // Recorded first, so that a later change away from this entry disconnects it.
    m_picked = item;
    const QString name = item->text();
    const unsigned long long address = addressOf(item);
    emit bluetoothChangedSignal(name, address);
    setPage(ConnectingPage);
    LoadBluetoothDevice *layer = LoadBluetoothDevice::getInstance();
    // The layer is given the name and the address before the connect call.
    layer->setDevice(name, lowHalf(address), highHalf(address));
    // A connect that cannot start would leave the connecting page for good.
    if (layer->connectDevice(lowHalf(address), highHalf(address), 0) != 0)
        setPage(ConnectCausePage);
}

// Presses and keys on the list are delivered from here, so the entry they
// make current is known to be the user's choice.
bool BluetoothDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = watched == m_list && event->type() == QEvent::KeyPress;
    const bool press = watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress;
    // Other events pass on unchanged, as does the re-sent event, which comes back here while
    // m_userInputDepth is raised.
    if ((!key && !press) || isUserPicking())
        return ShadowDialog::eventFilter(watched, event);
    ++m_userInputDepth;
    // Delivered by hand so the list handles it while the depth is raised; returning true below
    // keeps the original from being handled a second time.
    QCoreApplication::sendEvent(watched, event);
    // The entry already current (made so by the focus) is chosen by a click
    // on it or by Return, Enter or Space.
    QListWidgetItem *current = m_list->currentItem();
    // Nothing is picked when the entry is already picked or the list is disabled; itemAt takes
    // viewport coordinates, which is what a viewport press carries.
    if (current && current != m_picked && m_list->isEnabled()) {
        const bool onCurrent = press && m_list->itemAt(static_cast<QMouseEvent *>(event)->pos()) == current;
        if (onCurrent || (key && isChoosingKey(event)))
            pick(current);
    }
    --m_userInputDepth;
    return true;
}
