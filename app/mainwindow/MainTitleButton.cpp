/*
 * Builds a row of window-control buttons and turns their clicks into signals; the widget never
 * acts on the window itself. The help button and its separator exist in the layout but start
 * hidden. setupUi creates each button with a fixed object name, and the constructor then lets
 * connectSlotsByName bind the on_<name>_clicked slots by those names, so each slot only has to
 * emit. ImageHelper supplies the icons by kind, and maxBtnChangedSlot later swaps the middle
 * button's icon. Texts and tooltips are set again whenever the language changes.
 */
#include "MainTitleButton.h"

#include "ButtonWidget.h"
#include "ImageHelper.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QToolButton>

namespace {

// Kind codes for ImageHelper::initTitleButton; the maximise button starts with maximiseKind and
// switches between the last two kinds through maxBtnChangedSlot.
constexpr int minimiseKind = 0;
constexpr int maximiseKind = 1;
constexpr int restoreKind = 2;
constexpr int closeKind = 3;

} // namespace

MainTitleButton::MainTitleButton(QWidget *parent) : QWidget(parent)
{
    setupUi();
    m_helpCenterBtn->hide();
    m_frame->hide();
    ImageHelper::instance()->initTitleButton(m_minBtn, minimiseKind);
    ImageHelper::instance()->initTitleButton(m_maxBtn, maximiseKind);
    ImageHelper::instance()->initTitleButton(m_closeBtn, closeKind);
    // This must run after setupUi, because the slots are matched to the buttons only by object
    // name. Renaming a button in setupUi without renaming its slot leaves that click unconnected,
    // and no compile error reports it.
    QMetaObject::connectSlotsByName(this);
}

// The name passed in is also the key for automatic slot connection. In the constructor,
// initTitleButton afterwards sets the icon again for minimise, maximise and close.
QToolButton *MainTitleButton::addWindowButton(const char *name, const char *picture)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setMinimumSize(24, 24);
    button->setAutoRaise(true);
    button->setIcon(QIcon(picture));
    return button;
}

void MainTitleButton::setupUi()
{
    setObjectName("MainTitleButton");
    setWindowModality(Qt::WindowModal);
    resize(282, 40);
    auto *row = new QHBoxLayout(this);
    row->setObjectName("horizontalLayout_3");
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer takes up all spare width, so the help group and the window buttons sit
    // against the right edge.
    row->addItem(new QSpacerItem(80, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *help = new QHBoxLayout;
    help->setObjectName("horizontalLayout_2");
    help->setSpacing(24);
    // The 24 px right margin keeps the help group apart from the window buttons that follow it.
    help->setContentsMargins(0, 0, 24, 0);
    m_helpCenterBtn = new ButtonWidget(this);
    m_helpCenterBtn->setObjectName("helpCenterBtn");
    m_helpCenterBtn->setMinimumWidth(116);
    help->addWidget(m_helpCenterBtn);
    m_frame = new QFrame(this);
    m_frame->setObjectName("frame");
    m_frame->setFixedSize(1, 12);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet("border-style:none;\nborder-left:1px solid #979797;");
    help->addWidget(m_frame);
    row->addLayout(help);

    auto *buttons = new QHBoxLayout;
    buttons->setObjectName("horizontalLayout");
    buttons->setSpacing(12);
    buttons->setContentsMargins(0, 0, 16, 0);
    m_minBtn = addWindowButton("titleMinBtn", ":/pcicon/titleicon/min.png");
    m_maxBtn = addWindowButton("titleMaxBtn", ":/pcicon/titleicon/recover.png");
    m_closeBtn = addWindowButton("titleCloseBtn", ":/pcicon/titleicon/close.png");
    // Only the close button gets an explicit 16x16 icon size; the other two use the default size.
    m_closeBtn->setIconSize(QSize(16, 16));
    for (QToolButton *button : {m_minBtn, m_maxBtn, m_closeBtn})
        buttons->addWidget(button);
    row->addLayout(buttons);
    retranslateUi();
}

// Called once from setupUi and again on every language change, so it must only set texts and never
// create widgets.
void MainTitleButton::retranslateUi()
{
    setWindowTitle(tr("Form"));
    for (QToolButton *button : {m_minBtn, m_maxBtn, m_closeBtn})
        button->setText("...");
    m_minBtn->setToolTip(tr("Minimize"));
    m_maxBtn->setToolTip(tr("Maximize/Restore"));
    m_closeBtn->setToolTip(tr("Close"));
    m_helpCenterBtn->setText(tr("Help Center"));
}

void MainTitleButton::maxBtnChangedSlot(bool isMax)
{
    ImageHelper::instance()->initTitleButton(m_maxBtn, isMax ? maximiseKind : restoreKind);
}

void MainTitleButton::on_titleMinBtn_clicked()
{
    emit minimizeSignal();
}

void MainTitleButton::on_titleMaxBtn_clicked()
{
    emit maximizeSignal();
}

void MainTitleButton::on_titleCloseBtn_clicked()
{
    emit closeSignal();
}

void MainTitleButton::on_helpCenterBtn_clicked()
{
    emit helpCenterSignal();
}

// A language change refreshes the texts first, and the base handler still runs for every event
// type.
void MainTitleButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
