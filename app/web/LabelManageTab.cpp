#include "LabelManageTab.h"

#include "OEMManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

LabelManageTab::LabelManageTab(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_logo = new QLabel(this);
    m_logo->setObjectName("logoLabel");
    m_logo->setPixmap(QPixmap(OEMManager::instance()->getLogoPath())
                          .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(m_logo);
}
