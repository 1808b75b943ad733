/*
 * Builds the face of the Add button: an icon label and an "Add" text label in a padded horizontal
 * row. Its background is white with rounded corners and turns light blue while setHovered(true)
 * holds.
 */
#include "AddButtonWidget.h"

#include "StyledWidgetPainter.h"

#include <QHBoxLayout>
#include <QLabel>

AddButtonWidget::AddButtonWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName("AddButtonWidget");
    setWindowTitle("AddButtonWidget");
    resize(96, 40);
    setMinimumSize(96, 40);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName("horizontalLayout");
    layout->setSpacing(7);
    layout->setContentsMargins(16, 8, 16, 8);
    auto *icon = new QLabel(this);
    icon->setObjectName("lblicon");
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    icon->setMinimumSize(21, 20);
    layout->addWidget(icon);
    auto *label = new QLabel(tr("Add"), this);
    label->setObjectName("label");
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumHeight(20);
    layout->addWidget(label);
}

void AddButtonWidget::setHovered(bool hovered)
{
    setStyleSheet(hovered ? "AddButtonWidget{background: #E5F4FF;border-radius: 4px;}"
                          : "AddButtonWidget{background: #FFFFFF;border-radius: 4px;}");
}

void AddButtonWidget::paintEvent(QPaintEvent *)
{
    // A QWidget subclass draws no style-sheet background unless its paintEvent draws one, so the
    // colours set in setHovered depend on this call.
    StyledWidgetPainter::paint(this);
}
