#include "HostWidget.h"

#include "AppWindows.h"
#include "IOManager.h"
#include "MainWidget.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int labelManagerTab = 0;
constexpr int labelEditTab = 1;
constexpr int normalWindowType = 1;
constexpr int maximisedWindowType = 0;

} // namespace

HostWidget::HostWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    AppWindows::setHostWindow(this);
    AppWindows::setMainWindow(m_mainWidget);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    connect(m_mainWidget, SIGNAL(showHostwidgetSignal()), this, SLOT(showHostwidgetSlot()));
    connect(m_mainWidget, SIGNAL(exitSignal()), this, SLOT(onClose()));
    setAcceptDrops(true);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
    restoreWindowSize();
}

void HostWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("HostWidget");
    resize(1098, 866);
    setMinimumSize(800, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    layout->setSpacing(0);
    layout->setContentsMargins(3, 3, 3, 3);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName("tabWidget");
    m_tabWidget->setIconSize(QSize(17, 17));
    m_tabWidget->setTabsClosable(true);
    layout->addWidget(m_tabWidget);

    auto *managerPage = new QWidget;
    managerPage->setObjectName("newLabelManagerTab");
    m_tabWidget->addTab(managerPage, QString());
    auto *editPage = new QWidget;
    editPage->setObjectName("labelEditTab");
    auto *editLayout = new QHBoxLayout(editPage);
    editLayout->setObjectName("horizontalLayout_2");
    editLayout->setSpacing(0);
    editLayout->setContentsMargins(0, 0, 0, 0);
    m_mainWidget = new MainWidget(editPage);
    editLayout->addWidget(m_mainWidget);
    m_tabWidget->addTab(editPage, QString());
    retranslateUi();
    m_tabWidget->setCurrentIndex(labelManagerTab);
}

void HostWidget::retranslateUi()
{
    setWindowTitle(tr("Tessra"));
    m_tabWidget->setTabText(labelManagerTab, QString());
    m_tabWidget->setTabText(labelEditTab, tr("Label design"));
}

void HostWidget::restoreWindowSize()
{
    const WindowInfo info = IOManager::instance()->readWindowInfo();
    if (info.wndtype == maximisedWindowType) {
        showMaximized();
        return;
    }
    if (info.wndwidth > 0 && info.wndheight > 0)
        resize(info.wndwidth, info.wndheight);
    showNormal();
}

void HostWidget::onClose()
{
    m_mainWidget->releaseBeforeExit();
    close();
}

void HostWidget::showHostwidgetSlot()
{
    show();
    raise();
    activateWindow();
}

void HostWidget::closeEvent(QCloseEvent *event)
{
    if (!m_mainWidget->action_exit_triggered(isVisible())) {
        m_mainWidget->initSharedMemory();
        event->ignore();
        return;
    }
    WindowInfo info;
    info.wndtype = isMaximized() ? maximisedWindowType : normalWindowType;
    info.wndwidth = width();
    info.wndheight = height();
    IOManager::instance()->writeWindowInfo(info);
    m_mainWidget->releaseBeforeExit();
    event->accept();
}

void HostWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else if (event->type() == QEvent::WindowStateChange)
        layout()->setContentsMargins(QMargins(3, 3, 3, 3) * (isMaximized() ? 0 : 1));
    QWidget::changeEvent(event);
}
