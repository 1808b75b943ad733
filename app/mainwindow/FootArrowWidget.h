#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// The foot bar's corner handle: dragging it reports the travel since the last
// move as a rectangle at (0, 0), which the host window adds to its size.
class FootArrowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FootArrowWidget(QWidget *parent = nullptr);

    // The rectangle a travel gives: null when it exceeds the available screen.
    static QRect travelRect(const QPoint &travel, const QSize &available);

signals:
    void geometryChangedSignal(QRect travel);

protected:
    void enterEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setupUi();
    bool startSystemResize();

    bool m_pressed = false;
    QPoint m_lastGlobal;
};
