/*
 * A fixed panel with a blue caption and a grey word-wrapped hint, each centred in its row between
 * expanding spacers, above a tall expanding spacer that keeps both rows at the top. The texts are
 * set in retranslateUi, which runs once from setupUi and again on each language change. After
 * building, the constructor passes the widget and a background colour to the shared Helper.
 */
#include "NullProWidget.h"

#include "Helper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

NullProWidget::NullProWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    Helper::getInstance()->setEmptyPageStyle(this, QStringLiteral("#f7f7f7"), QString());
}

void NullProWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NullProWidget"));
    resize(320, 743);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    // One pixel of top margin separates the widget's top edge from the background widget; the
    // other sides have none.
    layout->setContentsMargins(0, 1, 0, 0);

    auto *background = new QWidget(this);
    background->setObjectName(QStringLiteral("background"));
    layout->addWidget(background);
    auto *backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    backgroundLayout->setSpacing(0);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);

    auto *blueRow = new QHBoxLayout();
    blueRow->setObjectName(QStringLiteral("horizontalLayout"));
    blueRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_blueLabel = new QLabel(background);
    m_blueLabel->setObjectName(QStringLiteral("blueLabel"));
    blueRow->addWidget(m_blueLabel);
    blueRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    backgroundLayout->addLayout(blueRow);

    auto *grayRow = new QHBoxLayout();
    grayRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    grayRow->setSpacing(0);
    grayRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_grayLabel = new QLabel(background);
    m_grayLabel->setObjectName(QStringLiteral("grayLabel"));
    // With a minimum width of 200 and word wrap, a long hint breaks onto several lines instead of
    // shrinking below that width.
    m_grayLabel->setMinimumWidth(200);
    m_grayLabel->setWordWrap(true);
    grayRow->addWidget(m_grayLabel);
    grayRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    backgroundLayout->addLayout(grayRow);

    backgroundLayout->addItem(new QSpacerItem(20, 695, QSizePolicy::Minimum, QSizePolicy::Expanding));

    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void NullProWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_blueLabel->setText(tr("Unselected Project"));
    m_grayLabel->setText(tr("Select one or more items on the design surface"));
}

void NullProWidget::changeEvent(QEvent *event)
{
    // The label texts are set again whenever the language changes, so they follow the newly
    // installed translation.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
