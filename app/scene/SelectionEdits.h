#pragma once

class GraphicsScene;
class QGraphicsItem;

// One-click edits of the design scene's selection: the stacking moves, the
// lock toggle, grouping and ungrouping, the text style toggles. Each edit that
// changes something is one undo step; one that changes nothing is none.
class SelectionEdits
{
public:
    enum LevelMove
    {
        OneDown,
        OneUp,
        ToBottom,
        ToTop
    };

    static void moveLevel(GraphicsScene &scene, LevelMove move);
    static void toggleLock(GraphicsScene &scene);
    static void group(GraphicsScene &scene);
    static void ungroup(GraphicsScene &scene);
    // Any selected text having the style clears it on all, else all get it.
    static void toggleFontStyle(GraphicsScene &scene, const char *key);
    // Every selected text flips its own black-and-white reverse.
    static void toggleReverse(GraphicsScene &scene);

private:
    static void ungroupOne(GraphicsScene &scene, QGraphicsItem *group);
};
