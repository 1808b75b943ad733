#include "GraphicsView.h"

#include <QDragEnterEvent>
#include <QDropEvent>

GraphicsView::GraphicsView(QWidget *parent) : QGraphicsView(parent)
{
    setDragMode(QGraphicsView::RubberBandDrag);
    setRenderHint(QPainter::Antialiasing);
}

void GraphicsView::dragEnterEvent(QDragEnterEvent *event)
{
    event->ignore();
}

void GraphicsView::dropEvent(QDropEvent *event)
{
    event->ignore();
}

void GraphicsView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    emit resizeSignal();
}
