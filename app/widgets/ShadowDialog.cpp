#include "ShadowDialog.h"

#include "Log.h"
#include "ShadowSupport.h"
#include "TitleWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

ShadowDialog::ShadowDialog(QWidget *parent) : QDialog(parent)
{
    // The alpha channel has to be asked for before the native window exists.
    if (ShadowSupport::instance().hasTranslucentWindows())
        setAttribute(Qt::WA_TranslucentBackground);
    scheduleShadow();
}

void ShadowDialog::scheduleShadow()
{
    // The dialog is the timer's context: a dialog destroyed first drops the step.
    QTimer::singleShot(10, Qt::PreciseTimer, this, [this] { setWindowId(winId()); });
}

void ShadowDialog::setWindowId(WId handle)
{
    if (!ShadowSupport::instance().hasTranslucentWindows()) {
        LOG_ERROR("Shadows are not supported.");
        return;
    }
    if (!handle || m_shadowed)
        return;
    QWidget *frame = frameWidget();
    if (!frame || !testAttribute(Qt::WA_TranslucentBackground))
        return;
    m_shadowed = true;

    QMargins margins = layout()->contentsMargins();
    margins += QMargins(ShadowWidth, ShadowWidth, ShadowWidth, ShadowWidth);
    layout()->setContentsMargins(margins);

    const QSize grown = size() + QSize(2 * ShadowWidth, 2 * ShadowWidth);
    if (minimumSize() == maximumSize())
        setFixedSize(grown);
    else
        resize(grown);
    // The frame stays where it was; the shadow grows around it.
    move(pos() - QPoint(ShadowWidth, ShadowWidth));
    m_shownAt = pos();

    auto *shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setBlurRadius(2 * ShadowWidth - 4);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 80));
    frame->setGraphicsEffect(shadow);
}

void ShadowDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_shownAt = pos();
    QWindow *window = windowHandle();
    if (window && !m_awaitingExpose) {
        m_awaitingExpose = true;
        window->installEventFilter(this);
    }
}

// A window manager that frames windows (openbox) can report a new window's
// first configuration while the window sits in a frame not yet placed: Qt then
// believes the dialog is at the screen's corner, so its next resize moves it
// there and its lists open there. Once the window shows, the place it was
// shown at is asked for again; the manager's answer corrects Qt's belief.
bool ShadowDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (m_awaitingExpose && watched == windowHandle() && event->type() == QEvent::Expose) {
        m_awaitingExpose = false;
        watched->removeEventFilter(this);
        if (pos() != m_shownAt)
            move(m_shownAt);
    }
    return QDialog::eventFilter(watched, event);
}

void ShadowDialog::moveSlot(QPoint position)
{
    move(position);
}

ShadowDialog::Frame ShadowDialog::buildFrame(const QString &outerLayoutName,
                                             const QString &backgroundLayoutName)
{
    Frame frame;
    frame.outerLayout = new QVBoxLayout(this);
    frame.outerLayout->setObjectName(outerLayoutName);
    frame.outerLayout->setSpacing(0);
    frame.outerLayout->setContentsMargins(1, 1, 1, 1);

    frame.backGroundWidget = new QWidget(this);
    frame.backGroundWidget->setObjectName(QStringLiteral("backGroundWidget"));
    frame.outerLayout->addWidget(frame.backGroundWidget);

    frame.backgroundLayout = new QVBoxLayout(frame.backGroundWidget);
    frame.backgroundLayout->setObjectName(backgroundLayoutName);
    frame.backgroundLayout->setSpacing(0);
    frame.backgroundLayout->setContentsMargins(0, 0, 0, 0);

    frame.titleWidget = new TitleWidget(frame.backGroundWidget);
    frame.titleWidget->setObjectName(QStringLiteral("titleWidget"));
    frame.titleWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame.titleWidget->setMinimumSize(480, 48);
    frame.backgroundLayout->addWidget(frame.titleWidget);
    return frame;
}

void ShadowDialog::connectTitleBar(TitleWidget *title)
{
    connect(title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(close()));
}

QWidget *ShadowDialog::frameWidget() const
{
    QLayout *outer = layout();
    if (!outer || outer->count() == 0)
        return nullptr;
    return outer->itemAt(0)->widget();
}

void ShadowDialog::paintEvent(QPaintEvent *event)
{
    // A translucent dialog draws no background of its own, so its style-sheet
    // background and border go around the frame, not across the shadow margin.
    QWidget *frame = frameWidget();
    if (testAttribute(Qt::WA_TranslucentBackground) && frame) {
        const QMargins inner =
            layout()->contentsMargins() -
            (m_shadowed ? QMargins(ShadowWidth, ShadowWidth, ShadowWidth, ShadowWidth) : QMargins());
        QStyleOption option;
        option.initFrom(this);
        option.rect = frame->geometry().marginsAdded(inner);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    QDialog::paintEvent(event);
}
