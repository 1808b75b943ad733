#pragma once

class GraphicsScene;

// Lining up and spreading the selected items of the design scene by their
// scene bounding rectangles (a turned item by its turned outline). Locked
// items stay in place but count in the reference; each edit that moves
// something is one undo step.
class ItemAlignment
{
public:
    enum Edge
    {
        Left,
        Right,
        Top,
        Bottom,
        HorizontalCentre,
        VerticalCentre
    };

    static void align(GraphicsScene &scene, Edge edge);
    // Equal gaps between three or more items along x (horizontal) or y.
    static void spaceEqually(GraphicsScene &scene, bool horizontal);
};
