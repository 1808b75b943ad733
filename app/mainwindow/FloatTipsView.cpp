/*
 * Builds a frameless warning strip from an icon label and a text label inside a background widget.
 * showTips sets the text and starts a countdown timer that closes the strip. The timer is created
 * on the first call and owned by the widget; each later call restarts the same timer, so only the
 * latest text's interval counts.
 */
#include "FloatTipsView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

FloatTipsView::FloatTipsView(QWidget *parent) : QWidget(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The icon is scaled to 22 by 22, ignoring its aspect ratio, to match the fixed size its label
    // gets in setupUi.
    m_tipsIcon->setPixmap(QPixmap(":/floattipsview/pcicon/floattipsview/warning.png")
                              .scaled(22, 22, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void FloatTipsView::setupUi()
{
    setObjectName("FloatTipsView");
    resize(410, 45);
    setWindowTitle("FloatTipsView");
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *background = new QWidget(this);
    background->setObjectName("bgWidget");
    outer->addWidget(background);
    auto *row = new QHBoxLayout(background);
    row->setObjectName("horizontalLayout");
    row->setSpacing(14);
    row->setContentsMargins(16, 11, 11, 11);
    m_tipsIcon = new QLabel(background);
    m_tipsIcon->setObjectName("tipsIcon");
    m_tipsIcon->setFixedSize(22, 22);
    row->addWidget(m_tipsIcon);
    m_tipsText = new QLabel(background);
    m_tipsText->setObjectName("tipsText");
    // Warnings may quote document or printer names.
    m_tipsText->setTextFormat(Qt::PlainText);
    row->addWidget(m_tipsText);
}

void FloatTipsView::showTips(const QString &text)
{
    m_tipsText->setText(text);
    // Creating the timer only once keeps a single timeout connection to close.
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &QWidget::close);
    }
    m_timer->setInterval(showMs);
    m_timer->start();
}

QString FloatTipsView::tipsText() const
{
    return m_tipsText->text();
}
