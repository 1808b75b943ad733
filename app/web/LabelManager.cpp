#include "LabelManager.h"

#include <QVBoxLayout>

namespace {

// Above this host height the page keeps its full height.
constexpr int tallHost = 865;
constexpr int fullPageHeight = 650;
constexpr int hostChrome = 221;
constexpr int shortHostMargin = 48;

} // namespace

LabelManager::LabelManager(QWidget *parent) : QWidget(parent)
{
    setObjectName("labelManagerWidget");
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_inner = new QWidget(this);
    m_inner->setObjectName("labelManagerPage");
    m_layout->addWidget(m_inner);
}

void LabelManager::hostResized(const QSize &hostSize)
{
    const bool tall = hostSize.height() > tallHost;
    m_inner->setMinimumSize(203, tall ? fullPageHeight : hostSize.height() - hostChrome);
    QMargins margins = m_layout->contentsMargins();
    margins.setBottom(tall ? 0 : shortHostMargin);
    m_layout->setContentsMargins(margins);
}

int LabelManager::bottomMargin() const
{
    return m_layout->contentsMargins().bottom();
}

void LabelManager::optionChangeSlot(const OptionConfig &, const OptionConfig &) {}
