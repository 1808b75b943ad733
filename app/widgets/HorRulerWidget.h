#pragma once

#include "RulerScale.h"

#include <QRectF>
#include <QWidget>

// The millimetre ruler along the top edge of the design view. Like the
// vertical ruler it holds no state: every paint reads the current scene, its
// paper and its first view, and draws the paper's width (its height while the
// paper is turned) with a tick per millimetre when the view is enlarged, a
// numbered tick every 10 mm, and a translucent band over the selected items.
class HorRulerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HorRulerWidget(QWidget *parent = nullptr);

    struct Reading
    {
        RulerScale::Input scale;
        QRectF selectionBand; // ruler coordinates; no width without a selection
    };
    // What the ruler shows for the current scene; false while it shows nothing.
    bool read(Reading *reading) const;
    // The band over the selected items' horizontal extent on screen.
    QRectF getSelectionMarkRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
