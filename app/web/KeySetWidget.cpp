#include "KeySetWidget.h"

#include "TitleWidget.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

KeySetWidget::KeySetWidget(QWidget *parent) : ShadowDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    connect(m_title, SIGNAL(titleMoveSignal(QPoint)), this, SLOT(moveSlot(QPoint)));
    connect(m_title, SIGNAL(onCloseBtnClickedSignal()), this, SLOT(hide()));
}

void KeySetWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("KeySetWidget");
    resize(1042, 642);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(1042, 642);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *background = new QWidget(this);
    background->setObjectName("backGroundWidget");
    outer->addWidget(background);
    auto *column = new QVBoxLayout(background);
    column->setObjectName("verticalLayout_2");
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_title = new TitleWidget(background);
    m_title->setObjectName("titleWidget");
    m_title->setMinimumSize(1040, 48);
    column->addWidget(m_title);
    m_stack = new QStackedWidget(background);
    m_stack->setObjectName("keyStackedWidget");
    m_stack->setMinimumSize(1040, 592);
    auto *content = new QWidget(m_stack);
    content->setObjectName("contentWidget");
    m_pageLayout = new QVBoxLayout(content);
    m_pageLayout->setObjectName("keyVerticalLayout");
    m_pageLayout->setSpacing(0);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(content);
    column->addWidget(m_stack);
    retranslateUi();
}

void KeySetWidget::retranslateUi()
{
    setWindowTitle(tr("KeySetWidget"));
    m_title->setTitleText(tr("Shortcuts"));
}

QString KeySetWidget::pageAddress(int language)
{
    const QString page = QDir(QCoreApplication::applicationDirPath()).filePath("templatelabel/index.html");
    return QDir::toNativeSeparators(page) + "#/quick-key?language=" + QString::number(language);
}

void KeySetWidget::moveSlot(QPoint position)
{
    move(position);
}

void KeySetWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    ShadowDialog::keyPressEvent(event);
}

void KeySetWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ShadowDialog::changeEvent(event);
}
