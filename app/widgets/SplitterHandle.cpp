/*
 * Builds a 7-pixel-wide handle holding a 7 by 40 arrow button that starts on the left arrow. The
 * button's click is re-emitted as proBtnClicked.
 */
#include "SplitterHandle.h"

#include "Helper.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

const int LeftArrow = 1;

} // namespace

SplitterHandle::SplitterHandle(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
    setFixedWidth(7);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QToolButton(this);
    m_button->setFixedSize(7, 40);
    m_button->setAutoRaise(true);
    // The arrow cursor replaces the handle's resize cursor while over the button.
    m_button->setCursor(Qt::ArrowCursor);
    layout->addWidget(m_button);
    setArrow(LeftArrow);
    connect(m_button, SIGNAL(clicked()), this, SIGNAL(proBtnClicked()));
}

void SplitterHandle::setArrow(int kind)
{
    Helper::getInstance()->setArrowButtonImage(m_button, kind);
}
