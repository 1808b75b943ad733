/*
 * Builds the main window's middle area: a Splitter with the tab widget on one side and a vertical
 * splitter holding a stacked widget on the other. Tab queries and edits are passed straight on to
 * the tab widget. The stack shows either a caller's property panel or the empty page. m_sizes
 * keeps the last splitter sizes, so going back to the empty page leaves the side folded or open as
 * the user left it. The empty page belongs to the stack only while it is in it; otherwise this
 * widget deletes it.
 */
#include "CenterWidget.h"

#include "CenterTabWidget.h"
#include "NullProWidget.h"
#include "Splitter.h"

#include <QEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Splitter sizes in pixels: the tab side keeps 475 whether the side panel is open at 320 or folded
// to 0.
constexpr int tabsWidth = 475;
constexpr int panelWidth = 320;
// Arrow codes handed to Splitter::setHandleArrow: rightArrow goes with a folded panel, leftArrow
// with an open one.
constexpr int rightArrow = 0;
constexpr int leftArrow = 1;

} // namespace

CenterWidget::CenterWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
}

// Only an empty page outside the stack needs deleting here; inside it, the stack deletes it along
// with the rest of the widget tree.
CenterWidget::~CenterWidget()
{
    // The empty page has no parent while a panel is shown.
    if (m_rightWidget->indexOf(m_nullPage) < 0)
        delete m_nullPage;
}

void CenterWidget::setupUi()
{
    setObjectName("CenterWidget");
    resize(400, 300);
    setWindowTitle(tr("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *back = new QWidget(this);
    back->setObjectName("centerBackWidget");
    layout->addWidget(back);
    auto *backLayout = new QVBoxLayout(back);
    backLayout->setObjectName("verticalLayout_3");
    backLayout->setSpacing(0);
    backLayout->setContentsMargins(0, 0, 0, 0);
    auto *vlayout = new QVBoxLayout;
    vlayout->setObjectName("vlayout");
    vlayout->setSpacing(0);
    vlayout->setContentsMargins(0, 0, 0, 0);
    backLayout->addLayout(vlayout);

    m_splitterMain = new Splitter;
    m_splitterMain->setParent(back);
    m_splitterMain->setObjectName("splitterMain");
    m_splitterMain->setHandleWidth(7);
    vlayout->addWidget(m_splitterMain);
    m_tabWidget = new CenterTabWidget;
    m_splitterMain->addWidget(m_tabWidget);
    m_sidePane = new QSplitter(Qt::Vertical);
    m_splitterMain->addWidget(m_sidePane);
    m_rightWidget = new QStackedWidget;
    m_rightWidget->setObjectName("rightWidget");
    // The side stack never grows past panelWidth, the width that slotClickedBtn and
    // setPropertyWidget ask for.
    m_rightWidget->setMaximumWidth(panelWidth);
    m_sidePane->addWidget(m_rightWidget);
    m_nullPage = new NullProWidget;
    m_rightWidget->addWidget(m_nullPage);
    // Each click of the splitter handle button folds or unfolds the side panel.
    connect(m_splitterMain, &Splitter::handleBtnClicked, this, &CenterWidget::slotClickedBtn);
}

void CenterWidget::addTabButton()
{
    m_tabWidget->addTabButton();
}

bool CenterWidget::isCurrentTabModified() const
{
    return m_tabWidget->isCurrentTabModified();
}

int CenterWidget::currentTabIconType() const
{
    return m_tabWidget->currentTabIconType();
}

void CenterWidget::setCurrentTabName(const QString &name)
{
    m_tabWidget->setCurrentTabName(name);
}

void CenterWidget::setTabName(int index, const QString &name)
{
    m_tabWidget->setTabName(index, name);
}

void CenterWidget::setCurrentTabModified(bool modified)
{
    m_tabWidget->setCurrentTabModified(modified);
}

void CenterWidget::setCurrentTabIconType(int type)
{
    m_tabWidget->setCurrentTabIconType(type);
}

void CenterWidget::setTabIconType(int index, int type)
{
    m_tabWidget->setTabIconType(index, type);
}

// Sizes and arrow are set together so that the arrow matches the fold state.
void CenterWidget::setSizes(const QList<int> &sizes, int arrow)
{
    m_splitterMain->setSizes(sizes);
    m_splitterMain->setHandleArrow(arrow);
}

void CenterWidget::setPropertyWidget(QWidget *panel)
{
    if (m_rightWidget->count() > 0) {
        QWidget *current = m_rightWidget->currentWidget();
        m_rightWidget->removeWidget(current);
        // Taken out of the stack, the empty page waits without a parent.
        if (current == m_nullPage)
            m_nullPage->setParent(nullptr);
    }
    if (panel) {
        m_rightWidget->addWidget(panel);
        m_rightWidget->setCurrentWidget(panel);
        // A new panel always opens the side to 320 pixels, even when the user had folded it.
        m_sizes = {tabsWidth, panelWidth};
        setSizes(m_sizes, leftArrow);
    } else {
        m_rightWidget->addWidget(m_nullPage);
        m_rightWidget->setCurrentWidget(m_nullPage);
        // Back on the empty page the stored sizes are used as they are: after a fold, {475, 0},
        // the side stays folded.
        m_splitterMain->setSizes(m_sizes);
    }
}

void CenterWidget::removePropertyWidget(QWidget *panel)
{
    // A null panel is ignored; removing the last page leaves a count of 0, which setPropertyWidget
    // checks before taking the current page.
    if (panel)
        m_rightWidget->removeWidget(panel);
}

void CenterWidget::setSidePanelVisible(bool visible)
{
    m_sidePane->setVisible(visible);
}

void CenterWidget::slotClickedBtn()
{
    // A visible side panel (any non-zero width) folds to {475, 0} with rightArrow; a folded one
    // reopens to {475, 320} with leftArrow. The chosen sizes are stored for setPropertyWidget.
    if (m_rightWidget->width() != 0) {
        m_sizes = {tabsWidth, 0};
        setSizes(m_sizes, rightArrow);
    } else {
        m_sizes = {tabsWidth, panelWidth};
        setSizes(m_sizes, leftArrow);
    }
}

void CenterWidget::changeEvent(QEvent *event)
{
    // The title is set again in the new language before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Form"));
    QWidget::changeEvent(event);
}
