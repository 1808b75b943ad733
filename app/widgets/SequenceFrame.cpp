/*
 * Shows an application-modal tool window, kept on top, with a label over a picture; each timer
 * tick advances to the next of three pictures and reshapes the window to that picture's mask.
 * start() runs the timer and shows the window. stop() hides it and clears the frame and elapsed
 * counters. With auto-hide on, the tick whose summed intervals pass the run length calls stop()
 * itself.
 */
#include "SequenceFrame.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int FrameCount = 3;
// Auto-hide ends a run once its ticks exceed this many milliseconds.
const int RunLength = 2999;

} // namespace

SequenceFrame::SequenceFrame(QWidget *parent) : QWidget(parent)
{
    setupUi();
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    // The pixmap must exist before loadPicture, which loads into it. The first picture sets the
    // window's starting size and shape.
    m_picture = new QPixmap;
    loadPicture(1);
    m_frame = 1;
    m_timer = new QTimer(this);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(changePicture()));
}

SequenceFrame::~SequenceFrame()
{
    delete m_picture;
}

void SequenceFrame::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SequenceFrame"));
    resize(448, 518);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(80, 200, 45, 250);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPointSize(18);
    m_label->setFont(font);
    m_label->setTextFormat(Qt::AutoText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void SequenceFrame::retranslateUi()
{
    setWindowTitle(tr("SequenceFrame"));
    m_label->setText(tr("The task is in progress, please try again later."));
}

void SequenceFrame::loadPicture(int frame)
{
    // The resource name is built from the frame number, for example :/sequence/seq2 for frame 2.
    m_picture->load(QStringLiteral(":/sequence/seq%1").arg(frame), nullptr,
                    Qt::AvoidDither | Qt::ThresholdDither);
    // When the loaded picture is null, the window keeps its current size and mask.
    if (m_picture->isNull())
        return;
    resize(m_picture->size());
    setMask(m_picture->mask());
}

void SequenceFrame::setAutoHide(bool autoHide)
{
    m_autoHide = autoHide;
}

void SequenceFrame::start(int interval)
{
    m_timer->start(interval);
    show();
}

void SequenceFrame::stop()
{
    m_timer->stop();
    hide();
    // Frame 0 makes the next tick load picture 1.
    m_frame = 0;
    m_elapsed = 0;
}

void SequenceFrame::reset()
{
    stop();
    m_autoHide = true;
}

bool SequenceFrame::isRunning() const
{
    return m_timer->isActive();
}

void SequenceFrame::changePicture()
{
    // The frame counts 1, 2, 3, then wraps back to 1.
    if (++m_frame > FrameCount)
        m_frame = 1;
    loadPicture(m_frame);
    update();

    if (m_autoHide) {
        // Elapsed time sums the timer's interval per tick, not wall time. At 500 ms the sixth tick
        // reaches 3000, which exceeds 2999, so the window stops.
        m_elapsed += m_timer->interval();
        if (m_elapsed > RunLength)
            stop();
    }
}

void SequenceFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, *m_picture);
}

void SequenceFrame::closeEvent(QCloseEvent *event)
{
    // The window system's close (the user) is refused; the program's is taken.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

void SequenceFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
