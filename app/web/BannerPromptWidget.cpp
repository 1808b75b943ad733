/*
 * Shows one notice as text that scrolls endlessly in a frameless strip with a close button on the
 * right. setNotice accepts a notice only when its type is above the current one, then startScroll
 * moves the label with a looping linear position animation. closeSlot clears the notice, so a
 * later notice of any higher type can take its place. A press on the strip itself opens a link
 * notice's URL.
 */
#include "BannerPromptWidget.h"

#include "OpenUrlService.h"
#include "StyledWidgetPainter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QUrl>

namespace {

// One pass of the scroll takes 20 seconds.
const int kScrollMs = 20000;
// The label's fixed y position throughout the scroll.
const int kTextTop = -5;
const int kTextSlack = 5;
const int kCloseGap = 4;

} // namespace

BannerPromptWidget::BannerPromptWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BannerPromptWidget"));
    resize(840, 23);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 4, 0);
    // The expanding spacer pushes the close button to the right edge. The label is outside the
    // layout and is placed only by the animation.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("closeBtn"));
    m_close->setMinimumSize(12, 12);
    m_close->setMaximumSize(13, 13);
    layout->addWidget(m_close);
    retranslateUi();

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_close->setIcon(QIcon(QStringLiteral(":/labelmanager/pcicon/labelmanager/bannerclose.png")));
    connect(m_close, &QPushButton::pressed, this, &BannerPromptWidget::closeSlot);

    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setStyleSheet(QStringLiteral(
        "background:transparent;font-size:12px;font-weight:300;color:rgba(245,108,108,1);border-style: none;"));
    m_animation = new QPropertyAnimation(this);
    m_animation->setTargetObject(m_text);
    m_text->installEventFilter(this);
    installEventFilter(this);
}

void BannerPromptWidget::retranslateUi()
{
    setWindowTitle(tr("BannerPromptWidget"));
    m_close->setText(QString());
}

void BannerPromptWidget::setNotice(const NoticeData &notice)
{
    // A notice whose type is not above the current one is ignored, equal types included.
    if (notice.type <= m_notice.type)
        return;
    m_notice = notice;
    if (isLinkNotice())
        m_displayText = notice.text;
    startScroll();
}

void BannerPromptWidget::startScroll()
{
    stopScroll();
    m_text->setText(m_displayText);
    // The label is made exactly as wide as its text plus kTextSlack, so the scroll end can be
    // computed.
    m_text->setFixedWidth(QFontMetrics(m_text->font()).horizontalAdvance(m_displayText) + kTextSlack);
    const int parentWidth = parentWidget() ? parentWidget()->width() : width();
    // For example, a parent 840 wide, a label 305 wide and a close button 13 wide give an end of
    // 840 − 305 − 13 − 4 = 518. The text moves from x 0 to 518 and restarts, looping forever
    // because the loop count is −1.
    const int end = parentWidth - m_text->width() - m_close->width() - kCloseGap;
    m_animation->setPropertyName("pos");
    m_animation->setDuration(kScrollMs);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    m_animation->setLoopCount(-1);
    m_animation->setStartValue(QPoint(0, kTextTop));
    m_animation->setEndValue(QPoint(end, kTextTop));
    m_animation->start();
}

void BannerPromptWidget::stopScroll()
{
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
}

bool BannerPromptWidget::isLinkNotice() const
{
    return m_notice.type == 2 || m_notice.type == 3;
}

void BannerPromptWidget::placeOverParent()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    // The parent's own top-left on the screen: mapping its position through
    // itself would count the window's offset twice.
    setGeometry(QRect(parent->mapToGlobal(QPoint(0, 0)), QSize(parent->width(), height())));
}

void BannerPromptWidget::closeSlot()
{
    m_notice = NoticeData();
    hide();
    stopScroll();
}

bool BannerPromptWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses on the strip itself open the address, not presses on the label. The event is
    // always passed on.
    if (watched == this && event->type() == QEvent::MouseButtonPress && isLinkNotice() &&
        !m_notice.url.isEmpty())
        OpenUrlService::openUrl(QUrl(m_notice.url));
    return QWidget::eventFilter(watched, event);
}

void BannerPromptWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void BannerPromptWidget::paintEvent(QPaintEvent *)
{
    StyledWidgetPainter::paint(this);
}
