/*
 * Draws the style's PE_Widget primitive over the widget's whole rect, so a style sheet background
 * shows.
 */
#include "StyledWidgetPainter.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

void StyledWidgetPainter::paint(QWidget *widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}
