/*
 * Builds the home tab's fixed-size row with one logo label, laid out with fixed margins and drawn
 * by the widget's own style sheet.
 */
#include "LabelManageTab.h"

#include <QHBoxLayout>
#include <QLabel>

LabelManageTab::LabelManageTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LabelManageTab"));
    resize(185, 40);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    // The left margin of 32 and right margin of 25 set where the 128 by 22 logo sits in the 185 by
    // 40 tab.
    layout->setContentsMargins(32, 9, 25, 9);
    // The widget's style sheet gives the label its picture, the program's name.
    setStyleSheet(QStringLiteral("#logoLabel { image: url(:/labelmanager/pcicon/labelmanager/logo.png); }"));
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("logoLabel"));
    m_logo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_logo->setMinimumSize(128, 22);
    layout->addWidget(m_logo);
    setWindowTitle(tr("LabelManageTab"));
}
