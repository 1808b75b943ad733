#pragma once

#include <QDomNode>
#include <QString>

class QGraphicsItem;

// Rebuilds label items from the "drawobj" children of a "labelobjects" or a
// group's "objects" element and places them under the parent item. Stateless:
// the print job calls it on its own thread while it rebuilds the job scene.
class DrawObjectReader
{
public:
    static constexpr int kGroupType = 11;
    // Far beyond any real label, far below what the stack holds.
    static constexpr int kMaxGroupDepth = 64;
    // Elements nested in one document at most: every group level takes two
    // (the group and its "objects"), with room for the levels around them.
    static constexpr int kMaxElementDepth = 4 * kMaxGroupDepth + 16;

    // design: whether items mark the parts that stick out of the paper.
    // authority 1 fixes every item in place; items of a group are always
    // fixed, since the group moves and selects them.
    static void parseDrawObjects(const QDomNode &parent, QGraphicsItem *parentItem, const QString &version,
                                 const QString &source, double dpi, bool design, int authority);
    // Whether the groups under parent nest no deeper than kMaxGroupDepth: a
    // document failing it is unreadable, and parseDrawObjects reads none of
    // its items (it logs why).
    static bool nestingIsReadable(const QDomNode &parent);

private:
    // The deepest group nesting under parent, counted no further than one
    // past the bound.
    static int groupDepth(const QDomNode &parent);
};
