#pragma once

#include <QWidget>

// The face of the "Add" button beside the phone entry; the share dialog
// watches its mouse events.
class AddButtonWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddButtonWidget(QWidget *parent = nullptr);

    void setHovered(bool hovered);

protected:
    void paintEvent(QPaintEvent *event) override;
};
