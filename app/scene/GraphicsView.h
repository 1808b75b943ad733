#pragma once

#include <QGraphicsView>
#include <QRect>

class HorRulerWidget;
class VerRulerWidget;

// The designer's view of one document's scene, with the millimetre rulers
// along its own top and left edges. It reports size changes so the label can
// be fitted again, and turns Ctrl with the wheel into zoom steps. Drags over
// the canvas are left to the host window, which opens dropped files and
// places dropped icons.
class GraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int kRulerThickness = 30;

    explicit GraphicsView(QWidget *parent = nullptr);
    ~GraphicsView() override;

    HorRulerWidget *horRuler() const { return m_horRuler; }
    VerRulerWidget *verRuler() const { return m_verRuler; }

public slots:
    // The scene spans the screen again and the view centres on it.
    void onDesktopResized();

signals:
    void resizeSignal();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void zoomStep(bool zoomIn);

    HorRulerWidget *m_horRuler;
    VerRulerWidget *m_verRuler;
    QRect m_lastRect;
};
