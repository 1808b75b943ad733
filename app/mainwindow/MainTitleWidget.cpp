/*
 * Turns the top strip of the host window's content widget into a title bar: dragging it moves the
 * window, and a double click toggles between maximised and normal. A press first offers the move
 * to the platform through startSystemMove. Only if the platform refuses does the widget track the
 * drag itself, using m_pressed, m_pressGlobal and m_pressWindow, which the press sets, the moves
 * read and the release clears. Moves are reported through moveSignal and restores through
 * normalSignal, so the host window must carry them out. m_anchor records where along the window
 * the press happened, so that a drag out of the maximised state places the restored window under
 * the cursor.
 */
#include "MainTitleWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A drag starts once the window would move more than this from its place.
constexpr int dragThreshold = 5;
// The anchor spreads the cursor's place over a window this wide once restored.
constexpr int anchorSpan = 800;

} // namespace

MainTitleWidget::MainTitleWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
}

void MainTitleWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("MainTitleWidget");
    setWindowModality(Qt::WindowModal);
    resize(939, 197);
    setWindowTitle(tr("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titleBackground = new QWidget(this);
    m_titleBackground->setObjectName("titleBackgroundWid");
    layout->addWidget(m_titleBackground);
    layout->addItem(new QSpacerItem(92, 100, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *strip = new QHBoxLayout(m_titleBackground);
    strip->setObjectName("horizontalLayout_3");
    strip->setSpacing(0);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addItem(new QSpacerItem(270, 40, QSizePolicy::Fixed, QSizePolicy::Minimum));
    strip->addItem(new QSpacerItem(80, 40, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_titleLabel = new QLabel(m_titleBackground);
    m_titleLabel->setObjectName("titleLabel");
    m_titleLabel->setContextMenuPolicy(Qt::NoContextMenu);
    m_titleLabel->setFrameShape(QFrame::NoFrame);
    m_titleLabel->setFrameShadow(QFrame::Raised);
    m_titleLabel->setLineWidth(0);
    strip->addWidget(m_titleLabel);
    strip->addItem(new QSpacerItem(80, 40, QSizePolicy::Expanding, QSizePolicy::Minimum));
    strip->addItem(new QSpacerItem(270, 40, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void MainTitleWidget::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

QWidget *MainTitleWidget::hostWindow() const
{
    // With a parent, the host is the parent's top-level window; with none, it is this widget's own
    // top-level window.
    return parentWidget() ? parentWidget()->window() : window();
}

bool MainTitleWidget::parentMaximised() const
{
    return hostWindow()->isMaximized();
}

void MainTitleWidget::titleMaxBtnClickedSlot()
{
    // The strip's double click and the maximise button share this toggle, and the host's state
    // picks the signal.
    if (parentMaximised())
        emit normalSignal();
    else
        emit maximizeSignal();
}

void MainTitleWidget::mousePressEvent(QMouseEvent *event)
{
    // When the platform's own move starts, m_pressed stays false, so mouseMoveEvent ignores the
    // drag and the window manager moves the window instead.
    if (event->button() == Qt::LeftButton && !startSystemMove(event->pos())) {
        m_pressed = true;
        m_pressGlobal = event->globalPos();
        m_pressWindow = hostWindow()->pos();
    }
    // qMax keeps the divisor at least 1 for a zero-width window. Example: a press at global x 960
    // on a 1920 px wide window gives 960 / 1920 * 800 = 400.
    const int width = qMax(1, hostWindow()->width());
    m_anchor = static_cast<int>(static_cast<double>(m_pressGlobal.x()) / width * anchorSpan);
    QWidget::mousePressEvent(event);
}

bool MainTitleWidget::startSystemMove(const QPoint &position)
{
    // A maximised window is restored by the drag itself, below.
    QWindow *handle = hostWindow()->windowHandle();
    // The system move is refused while maximised, without a native window handle, or when the
    // press lies outside the strip.
    if (parentMaximised() || !handle || !m_titleBackground->geometry().contains(position))
        return false;
    return handle->startSystemMove();
}

void MainTitleWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The target is the window's position at the press plus how far the cursor has moved. Example:
    // window at (100, 50), press at (300, 60), cursor now at (340, 90) gives (140, 80).
    const QPoint target = m_pressWindow + (event->globalPos() - m_pressGlobal);
    // Moves are dropped while both coordinates of the target are at most 5, that is, near the
    // screen's top-left corner.
    if (target.x() <= dragThreshold && target.y() <= dragThreshold)
        return;
    if (!m_pressed || !m_titleBackground->geometry().contains(event->pos()))
        return;
    // The first move on a maximised window only restores it. It resets m_pressWindow so that later
    // targets keep the cursor m_anchor px from the left edge and 2 px below the top. Example:
    // anchor 400 and press at (960, 10) give (560, 8).
    if (parentMaximised()) {
        emit normalSignal();
        m_pressWindow = QPoint(m_pressGlobal.x() - m_anchor, m_pressGlobal.y() - 2);
    } else {
        emit moveSignal(target);
    }
}

void MainTitleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Clearing the flag ends any manual drag, so later moves without a new press do nothing.
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void MainTitleWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Double clicks outside the strip reach only the base handler.
    if (m_titleBackground->geometry().contains(event->pos()))
        titleMaxBtnClickedSlot();
    QWidget::mouseDoubleClickEvent(event);
}

void MainTitleWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The signal is emitted after the base handler, so receivers read the size already applied.
    emit resizeSignal(size());
}

void MainTitleWidget::changeEvent(QEvent *event)
{
    // The window title is the only translatable text this widget sets itself.
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Form"));
    QWidget::changeEvent(event);
}
