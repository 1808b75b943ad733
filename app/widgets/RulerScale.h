#pragma once

#include <QRect>
#include <QVector>

// The millimetre scale of the design view's rulers: where each millimetre of
// the paper's length falls along a ruler.
class RulerScale
{
public:
    struct Input
    {
        double zoom = 1.0;        // the paper's "zoomfactor"
        double dpi = 96.0;        // the paper's "dpi"
        double length = 0.0;      // the counted paper side in millimetres
        double paperExtent = 0.0; // that side of the paper rectangle, scene units
        double paperCentre = 0.0; // the paper rectangle's centre on that axis
        double rulerCentre = 0.0; // the ruler's centre mapped to the scene, same axis
        int rulerHeight = 0;      // the ruler's length in pixels
    };

    struct Tick
    {
        int millimetre;
        int position; // ruler pixel row (column on the horizontal ruler)
        double exact; // the position before truncation
    };

    // Ruler position of the paper's 0 mm edge.
    static double origin(const Input &input);
    // One tick per whole millimetre from 0 to the length, none for a length
    // that is not positive.
    static QVector<Tick> ticks(const Input &input);
    // Short ticks are drawn only while the view is enlarged.
    static bool showsMillimetres(double zoom) { return zoom > 1.0; }
    static bool isNumbered(int millimetre) { return millimetre % 10 == 0; }
};
