/*
 * Makes a small corner grip that resizes the window from the foot bar. A left press first asks the
 * platform to resize the window from its bottom right edge. Only when that is refused do mouse
 * moves emit the travel since the last move, shaped by travelRect, for the host to apply. Release
 * ends the drag.
 */
#include "FootArrowWidget.h"

#include "ImageHelper.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Index passed to ImageHelper::cursorPath for the cursor shown on hover.
constexpr int diagonalCursor = 15;

} // namespace

FootArrowWidget::FootArrowWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
}

void FootArrowWidget::setupUi()
{
    setObjectName("FootArrowWidget");
    resize(26, 23);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(tr("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *sign = new QWidget(this);
    sign->setObjectName("widget");
    sign->setStyleSheet("border-image: url(:/pcicon/other/sign.png);");
    layout->addWidget(sign);
}

QRect FootArrowWidget::travelRect(const QPoint &travel, const QSize &available)
{
    // Travel (5, -3) on a 1920x1080 area gives QRect(0, 0, 5, -3). A step wider or higher than the
    // area gives a zero rectangle. So does any step when no screen was found, since an empty QSize
    // has negative sides.
    if (qAbs(travel.x()) > available.width() || qAbs(travel.y()) > available.height())
        return QRect(0, 0, 0, 0);
    return QRect(0, 0, travel.x(), travel.y());
}

void FootArrowWidget::enterEvent(QEvent *event)
{
    // A hotspot of -1, -1 puts the cursor's hotspot at the pixmap's centre.
    setCursor(QCursor(QPixmap(ImageHelper::instance()->cursorPath(diagonalCursor)), -1, -1));
    QWidget::enterEvent(event);
}

bool FootArrowWidget::startSystemResize()
{
    QWindow *handle = window()->windowHandle();
    return handle && handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

void FootArrowWidget::mousePressEvent(QMouseEvent *event)
{
    // Where a window manager takes the resize, the handle has nothing to add.
    m_pressed = event->button() == Qt::LeftButton && !startSystemResize();
    m_lastGlobal = event->globalPos();
}

void FootArrowWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    setCursor(Qt::SizeFDiagCursor);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableSize() : QSize();
    emit geometryChangedSignal(travelRect(event->globalPos() - m_lastGlobal, available));
    // Each move is measured from the previous one, so the host adds up steps rather than a total.
    m_lastGlobal = event->globalPos();
}

void FootArrowWidget::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
}
