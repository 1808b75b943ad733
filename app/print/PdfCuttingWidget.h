#pragma once

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QWidget>

// The "Cropping" page's picture: the first page with a crop rectangle the user
// drags by eight handles (four corners, four edge middles). The rectangle
// never leaves the page and never gets narrower or lower than 24 px.
class PdfCuttingWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinimumSide = 24;

    explicit PdfCuttingWidget(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    // The crop rectangle relative to the drawn page; updates the scale.
    QRectF cropRect();
    QImage croppedImage();
    bool isCutting() const { return m_cutting; }
    void setCutting(bool cutting) { m_cutting = cutting; }
    // Page-image pixels per drawn pixel, as of the last cropRect or croppedImage.
    float scale() const { return m_scale; }

    QRectF imageRect() const;
    // The crop rectangle in the widget's own coordinates.
    QRectF widgetCropRect() const { return m_cropRect; }
    // The size tip's corner while a drag changes the rectangle, else (0, 0).
    QPoint tipPosition() const { return m_tipPosition; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutImage();
    int handleAt(const QPoint &position) const;
    void showCursorOf(int handle);
    bool dragHandle(int handle, const QPoint &mouse);
    void keepRectInImage();
    void updateScale();

    int m_activeHandle = -1;
    bool m_leftButtonHeld = false;
    bool m_cutting = false;
    float m_scale = 1.0f;
    QImage m_displayImage;
    QImage m_pageImage;
    QRectF m_cropRect;
    QPoint m_tipPosition;
    QPoint m_mousePosition;
};
