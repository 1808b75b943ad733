#pragma once

#include <QGraphicsView>

// The designer's view of one document's scene. Drags over the canvas are left
// to the host window, which opens dropped files and places dropped icons.
class GraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit GraphicsView(QWidget *parent = nullptr);

signals:
    void resizeSignal();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
