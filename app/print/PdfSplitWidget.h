#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

// The "Cutting" page's picture: the cropped page with the split grid over it.
class PdfSplitWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxCount = 20;

    explicit PdfSplitWidget(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    // Split lines inside the image, 0 to 20; other values are refused.
    bool setTransverseCount(int count);
    bool setPortraitCount(int count);
    int transverseCount() const { return m_transverseCount; }
    int portraitCount() const { return m_portraitCount; }
    QRectF imageRect() const { return m_imageRect; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
    QRectF m_imageRect;
    int m_transverseCount = 0;
    int m_portraitCount = 0;
};
