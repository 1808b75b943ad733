/*
 * Sets up the tab widget with the start page at index 0 and keeps one button per document tab in
 * m_buttons, where tab i owns button i−1. A button is added for the current tab after its page is
 * added, and the remaining buttons are renumbered when one is removed. Name, modified mark and
 * icon are read and written by tab index; indices without a button read as empty defaults and
 * ignore writes. The start page's background image follows the configured language. It is set
 * shortly after construction and again on every language change. Closing a tab makes it current
 * and then announces the close.
 */
#include "CenterTabWidget.h"

#include "IOManager.h"
#include "OEMManager.h"
#include "TabButtonWidget.h"

#include <QEvent>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int startPageDelayMs = 100;

} // namespace

CenterTabWidget::CenterTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setupUi();
    QTimer::singleShot(startPageDelayMs, this, &CenterTabWidget::updateStartPageStyle);
}

void CenterTabWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("CenterTabWidget");
    setWindowModality(Qt::ApplicationModal);
    resize(716, 516);
    setLayoutDirection(Qt::LeftToRight);
    setTabPosition(QTabWidget::North);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    setTabsClosable(false);
    m_startPage = new QWidget;
    m_startPage->setObjectName("N");
    auto *layout = new QVBoxLayout(m_startPage);
    layout->setObjectName("verticalLayout");
    addTab(m_startPage, QString());
    retranslateUi();
    setCurrentIndex(0);
}

void CenterTabWidget::retranslateUi()
{
    setWindowTitle(tr("TabWidget"));
    setTabText(indexOf(m_startPage), tr("Startup Page"));
}

TabButtonWidget *CenterTabWidget::buttonAt(int index) const
{
    // Tab 0, the start page, has no button; tab 3 maps to m_buttons[2], and indices past the list
    // give null.
    return index >= 1 && index <= m_buttons.size() ? m_buttons.at(index - 1) : nullptr;
}

void CenterTabWidget::addTabButton()
{
    // The currentChanged link is made with the first button; UniqueConnection keeps it single if
    // the list empties and refills.
    if (m_buttons.isEmpty())
        connect(this, &QTabWidget::currentChanged, this, &CenterTabWidget::currentChangedSlot,
                Qt::UniqueConnection);
    auto *button = new TabButtonWidget(this);
    // The new button takes the last tab's index and is placed on the current tab, so the page must
    // already be added and made current.
    button->setIndex(count() - 1);
    m_buttons.append(button);
    tabBar()->setTabButton(currentIndex(), QTabBar::RightSide, button);
    connect(button, &TabButtonWidget::closeBtnClickedSignal, this, &CenterTabWidget::closeCurrentTab);
}

void CenterTabWidget::removeTabButton(int index)
{
    // Only the list is shifted and renumbered, so button k+1 becomes index k; the tab page is left
    // to the caller.
    if (index < 1 || index > m_buttons.size())
        return;
    m_buttons.removeAt(index - 1);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setIndex(i + 1);
}

QString CenterTabWidget::tabName(int index) const
{
    TabButtonWidget *button = buttonAt(index);
    return button ? button->name() : QString();
}

bool CenterTabWidget::isCurrentTabModified() const
{
    TabButtonWidget *button = currentButton();
    return button && button->isModified();
}

int CenterTabWidget::currentTabIconType() const
{
    TabButtonWidget *button = currentButton();
    // Gives 0 when the start page is current.
    return button ? button->iconType() : 0;
}

void CenterTabWidget::setCurrentTabName(const QString &name)
{
    setTabName(currentIndex(), name);
}

void CenterTabWidget::setCurrentTabModified(bool modified)
{
    if (TabButtonWidget *button = currentButton())
        button->setModified(modified);
}

void CenterTabWidget::setCurrentTabIconType(int type)
{
    setTabIconType(currentIndex(), type);
}

void CenterTabWidget::setTabName(int index, const QString &name)
{
    if (TabButtonWidget *button = buttonAt(index))
        button->setName(name);
}

void CenterTabWidget::setTabIconType(int index, int type)
{
    if (TabButtonWidget *button = buttonAt(index))
        button->setIconType(type);
}

void CenterTabWidget::updateStartPageStyle()
{
    const int language = IOManager::instance()->readOptionConfig().language;
    // The image is set as a border-image, so it stretches over the whole start page.
    m_startPage->setStyleSheet(
        QString("border-image:url(%1)").arg(OEMManager::instance()->getStartPagePath(language)));
}

void CenterTabWidget::currentChangedSlot(int index)
{
    emit currentTabChanged(index);
}

void CenterTabWidget::closeCurrentTab(int index)
{
    // The clicked tab is made current first, so whoever receives the signal closes the current
    // tab.
    setCurrentIndex(index);
    emit currentTabClosedSignal();
}

void CenterTabWidget::changeEvent(QEvent *event)
{
    // On a language change, the texts are translated again and the start image is reloaded for the
    // new language before the base handler runs.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        updateStartPageStyle();
    }
    QTabWidget::changeEvent(event);
}
