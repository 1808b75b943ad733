/*
 * A horizontal splitter whose handles are SplitterHandle items. Each new handle's click is
 * forwarded as handleBtnClicked, and only the last created handle is kept for setHandleArrow.
 */
#include "Splitter.h"

#include "SplitterHandle.h"

Splitter::Splitter() : QSplitter(Qt::Horizontal)
{
    setStyleSheet(QStringLiteral(
        "QSplitter::handle{ background-color:#F7F7F7;border-style:none;border-top:1px solid #E5E5E5;}"));
}

QSplitterHandle *Splitter::createHandle()
{
    m_latestHandle = new SplitterHandle(orientation(), this);
    connect(m_latestHandle, SIGNAL(proBtnClicked()), this, SIGNAL(handleBtnClicked()));
    return m_latestHandle;
}

void Splitter::setHandleArrow(int kind)
{
    if (m_latestHandle)
        m_latestHandle->setArrow(kind);
}
