#include "TitleWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

TitleWidget::TitleWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
}

void TitleWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("TitleWidget");
    resize(898, 48);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *background = new QWidget(this);
    background->setObjectName("titleBackgroundWidget");
    outer->addWidget(background);
    auto *backgroundLayout = new QHBoxLayout(background);
    backgroundLayout->setObjectName("horizontalLayout_2");
    backgroundLayout->setSpacing(0);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(background);
    content->setObjectName("titlecontentWidget");
    backgroundLayout->addWidget(content);
    auto *row = new QHBoxLayout(content);
    row->setObjectName("horizontalLayout");
    row->setContentsMargins(24, 13, 24, 13);
    m_titleName = new QLabel(content);
    m_titleName->setObjectName("titleName");
    m_titleName->setMinimumHeight(22);
    row->addWidget(m_titleName);
    row->addStretch();
    m_closeButton = new QToolButton(content);
    m_closeButton->setObjectName("titleCloseBtn");
    m_closeButton->setFixedSize(24, 24);
    m_closeButton->setIcon(QIcon(":/pcicon/titleicon/titleClose.png"));
    m_closeButton->setIconSize(QSize(13, 12));
    row->addWidget(m_closeButton);
    QMetaObject::connectSlotsByName(this);
}

void TitleWidget::setTitleText(const QString &text)
{
    m_titleName->setText(text);
}

QString TitleWidget::titleText() const
{
    return m_titleName->text();
}

void TitleWidget::on_titleCloseBtn_clicked()
{
    emit onCloseBtnClickedSignal();
}

void TitleWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPosition = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void TitleWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        emit titleMoveSignal(event->globalPos() - m_pressPosition);
    QWidget::mouseMoveEvent(event);
}

void TitleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
