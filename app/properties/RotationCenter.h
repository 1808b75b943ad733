#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

// A picker of nine points: the centre, the four edge midpoints and the four
// corners, drawn as rings joined along the edges. A click on a handle chooses
// it; a click between handles keeps the choice and still announces it.
class RotationCenter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHandleSize = 20;
    static constexpr int kRingInset = 3;

    explicit RotationCenter(QWidget *parent = nullptr);

    int index() const { return m_index; }
    // The nine handle rectangles in index order for the widget's present size.
    QList<QRect> handleRects() const;

public slots:
    // 0 to 8 choose; other values keep the choice. Repaints either way.
    void setValue(int index);

signals:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_index = 0;
    QList<QRect> m_handles;
};
