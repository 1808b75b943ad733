/*
 * Builds a blank page with one centred icon label above one centred line of text. Expanding
 * spacers keep the pair in the middle at any size. The constructor lays out the widgets and sets
 * the text once, and changeEvent sets it again whenever the application's language changes. No
 * picture is given to the icon label here.
 */
#include "NoDbWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

NoDbWidget::NoDbWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NoDbWidget"));
    resize(380, 380);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("noDatabaseWidget"));
    page->setMinimumHeight(127);
    outer->addWidget(page);

    auto *column = new QVBoxLayout(page);
    column->setObjectName(QStringLiteral("verticalLayout_11"));
    column->setSpacing(14);
    column->setContentsMargins(0, 0, 0, 0);
    // This spacer and the one added after the text share any spare height equally, so the icon and
    // text stay vertically centred. The two spacers beside the icon centre it across the row.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *iconRow = new QHBoxLayout();
    iconRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    iconRow->setSpacing(0);
    iconRow->setContentsMargins(0, 0, 0, 0);
    iconRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_noDbIcon = new QLabel(page);
    m_noDbIcon->setObjectName(QStringLiteral("noDbIcon"));
    m_noDbIcon->setAlignment(Qt::AlignCenter);
    iconRow->addWidget(m_noDbIcon);
    iconRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(iconRow);
    m_noDbTextTips = new QLabel(page);
    m_noDbTextTips->setObjectName(QStringLiteral("noDbTextTips"));
    m_noDbTextTips->setAlignment(Qt::AlignCenter);
    column->addWidget(m_noDbTextTips);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

void NoDbWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_noDbTextTips->setText(tr("Unable to connect to database."));
}

void NoDbWidget::changeEvent(QEvent *event)
{
    // Only a language change needs the texts rebuilt. Every event still goes on to QWidget, so its
    // own handling is kept.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
