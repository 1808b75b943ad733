#pragma once

#include <QPointF>

class GraphicsScene;
class QGraphicsItem;

// The arrow-key steps of the design scene on its selected unlocked items.
// Directions are the screen's: on a turned paper (shown turned by 90
// degrees) they are carried over to the scene's axes.
class KeyboardSteps
{
public:
    static constexpr double kMoveMM = 1.0;
    static constexpr double kNudgeMM = 0.05;
    static constexpr double kResizeMM = 0.05;

    // direction: one of (0, -1) up, (0, 1) down, (-1, 0) left, (1, 0) right.
    static void move(GraphicsScene &scene, const QPointF &direction, double millimetres);
    static void resize(GraphicsScene &scene, const QPointF &direction, double millimetres);
    static void selectNext(GraphicsScene &scene);

    // The scene offset of a screen direction on a paper turned or not.
    static QPointF sceneOffset(const QPointF &direction, bool turned);
    // The item's steppable state: not the in-place editor, not locked.
    static bool isSteppable(const QGraphicsItem *item);
};
