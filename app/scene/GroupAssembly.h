#pragma once

#include <QList>

class BaseItem;
class PaperItem;
class QGraphicsItem;

// The steps that put items into a group and take them out again, shared by
// grouping, ungrouping and the rotation of groups.
class GroupAssembly
{
public:
    // The flags of an item that stands on the label by itself.
    static constexpr int kFreeFlags = 7; // movable, selectable, focusable

    // Makes the group a selected child of the paper round the members: its
    // position and size are the members' bounding rectangle, rotation 0, z the
    // number of items on the label. The members become its children and lose
    // their own flags.
    static void assemble(PaperItem *paper, BaseItem *group, const QList<QGraphicsItem *> &members);
    // Gives the group the members' bounding rectangle and takes them in, as
    // assemble does, leaving its z-value alone.
    static void wrap(PaperItem *paper, BaseItem *group, const QList<QGraphicsItem *> &members);
    // The reverse of assemble without turning anything: the members go back to
    // the paper where they are on screen, the group leaves the scene.
    static void disassemble(PaperItem *paper, BaseItem *group, const QList<QGraphicsItem *> &members);

    static void setFreeFlags(QGraphicsItem *item, bool free);
};
