#pragma once

#include "RulerScale.h"

#include <QRectF>
#include <QWidget>

// The millimetre ruler along the left edge of the design view. It holds no
// state: every paint reads the current scene, its paper and its first view, and
// draws the paper's height (its width while the paper is turned) with a tick
// per millimetre when the view is enlarged, a numbered tick every 10 mm, and a
// translucent band over the extent of the selected items.
class VerRulerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VerRulerWidget(QWidget *parent = nullptr);

    struct Reading
    {
        RulerScale::Input scale;
        QRectF selectionBand; // ruler coordinates; empty without a selection
    };
    // What the ruler shows for the current scene; false while it shows nothing.
    bool read(Reading *reading) const;

    static const QColor BandColor;

protected:
    void paintEvent(QPaintEvent *event) override;
};
