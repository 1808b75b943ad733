/*
 * Turns the given items by a whole number of degrees and records the outcome as before and after
 * snapshots. A single item turns in place, while several items turn about the centre of their
 * joint bounding rectangle and so move as well as turn. A group with a line anywhere below it is
 * opened down to its leaves, each leaf is turned, and the groups are rebuilt as they were. The
 * first redo does the work and takes both snapshots, and every later redo or undo only restores
 * one of them.
 */
#include "ItemsRotateUndoCommand.h"

#include "BaseItem.h"
#include "GraphicsScene.h"
#include "GroupAssembly.h"
#include "LineItem.h"
#include "PaperItem.h"
#include "PointRotation.h"

#include <cmath>

namespace {

int itemType(const QGraphicsItem *item)
{
    const QGraphicsObject *object = item->toGraphicsObject();
    return object ? object->property("itemtype").toInt() : 0;
}

BaseItem *labelItem(QGraphicsItem *item)
{
    return qobject_cast<BaseItem *>(item->toGraphicsObject());
}

// A line is drawn from its start on the paper whatever its parents' turn, so
// a group with a line anywhere below it turns member by member.
bool holdsLine(const QGraphicsItem *group)
{
    // The recursion finds lines at any depth of nested groups.
    for (const QGraphicsItem *child : group->childItems())
        if (itemType(child) == 1 || holdsLine(child))
            return true;
    return false;
}

int addDegrees(double current, int angle)
{
    // The sum is cut to an int and 360 is taken off once when reached; for example, 300 + 90 gives
    // 30.
    const int sum = int(current + angle);
    return sum >= 360 ? sum - 360 : sum;
}

// A line's angle counts the other way round from an item's rotation.
void turnLineAngle(LineItem *line, int angle)
{
    // Turning by 90 adds 270 to the line's angle, so 30 becomes 300.
    line->setLineAngle(addDegrees(line->lineAngle(), 360 - angle));
    UndoCommandBase::refreshPanel(QStringLiteral("lineAngle"));
}

void turnItemAbout(BaseItem *item, const QPointF &centre, int angle)
{
    item->setItemRotation(addDegrees(item->rotation(), angle));
    // The middle is read after the new rotation is set. The item is then moved by the distance its
    // middle travels when turned about the centre.
    const QPointF middle = item->sceneBoundingRect().center();
    const double t = angle * M_PI / 180.0;
    const double dx = middle.x() - centre.x();
    const double dy = middle.y() - centre.y();
    // Example: with the centre at (0,0), the middle at (10,0) and 90 degrees, cos is 0 and sin is
    // 1, so the item moves by (-10,10) and its middle lands at (0,10).
    item->moveBy(dx * std::cos(t) - dy * std::sin(t) - dx, dx * std::sin(t) + dy * std::cos(t) - dy);
}

void turnLineAbout(LineItem *line, const QPointF &centre, int angle)
{
    const auto *paper = dynamic_cast<const QGraphicsItem *>(line->getPaperItem());
    // The start is kept in the paper's frame, so the centre is shifted by the paper's top-left
    // before the start is turned about it.
    const QPointF origin = paper ? paper->boundingRect().topLeft() : QPointF();
    const QPointF start = rotatePointAround(line->lineStart(), centre - origin, angle);
    line->setLineStartX(start.x());
    line->setLineStartY(start.y());
    turnLineAngle(line, angle);
}

void turnAbout(QGraphicsItem *item, const QPointF &centre, int angle)
{
    if (auto *line = qobject_cast<LineItem *>(item->toGraphicsObject()))
        turnLineAbout(line, centre, angle);
    else if (BaseItem *other = labelItem(item))
        turnItemAbout(other, centre, angle);
}

// A group taken apart for the turn: its members go back into it afterwards,
// inner groups first, so the tree stays as it was.
struct OpenGroup
{
    BaseItem *group;
    QList<QGraphicsItem *> members;
    double z;
};

// Carries the group's own turn onto its members, puts them on the paper and
// goes on into the groups among them; the leaves are collected.
void openGroup(PaperItem *paper, BaseItem *group, QList<QGraphicsItem *> &leaves, QList<OpenGroup> &opened)
{
    // The members are read before disassemble gives them a new parent.
    const QList<QGraphicsItem *> members = group->childItems();
    const int turn = int(group->rotation());
    // The group's own turn is cleared before the members' centre is read, and each member gets
    // that turn back about that centre below.
    group->setItemRotation(0);
    const QPointF centre = GraphicsScene::getItemsBoundingRect(members).center();
    // Prepending puts inner groups, which are opened later, ahead of outer ones, so closeGroups
    // wraps the inner groups first.
    opened.prepend({group, members, group->zValue()});
    GroupAssembly::disassemble(paper, group, members);
    for (QGraphicsItem *member : members) {
        if (turn != 0)
            turnAbout(member, centre, turn);
        if (itemType(member) == 11)
            openGroup(paper, labelItem(member), leaves, opened);
        else
            leaves.append(member);
    }
}

void closeGroups(PaperItem *paper, const QList<OpenGroup> &opened)
{
    for (const OpenGroup &entry : opened) {
        GroupAssembly::wrap(paper, entry.group, entry.members);
        // wrap leaves the z-value alone, so the recorded z is put back. Every rebuilt group is
        // left unselected here.
        entry.group->setZValue(entry.z);
        entry.group->setSelected(false);
    }
}

void turnGroupWithLines(PaperItem *paper, BaseItem *group, const QPointF *centre, int angle)
{
    QList<QGraphicsItem *> leaves;
    QList<OpenGroup> opened;
    openGroup(paper, group, leaves, opened);
    // When no centre is given, the leaves turn about their own joint centre.
    const QPointF middle = centre ? *centre : GraphicsScene::getItemsBoundingRect(leaves).center();
    for (QGraphicsItem *leaf : leaves)
        turnAbout(leaf, middle, angle);
    closeGroups(paper, opened);
    // Only the group that was turned is selected again.
    group->setSelected(true);
}

void turnItems(PaperItem *paper, const QList<QGraphicsItem *> &items, int angle)
{
    // A single item turns in place: a line changes only its angle and a plain item only its
    // rotation, with no move.
    if (items.size() == 1) {
        QGraphicsItem *item = items.first();
        if (auto *line = qobject_cast<LineItem *>(item->toGraphicsObject()))
            turnLineAngle(line, angle);
        else if (itemType(item) == 11 && holdsLine(item))
            turnGroupWithLines(paper, labelItem(item), nullptr, angle);
        else if (BaseItem *other = labelItem(item))
            other->setItemRotation(addDegrees(other->rotation(), angle));
        return;
    }
    // Several items each turn about this joint centre, and a group with lines below it turns its
    // leaves about the same point.
    const QPointF centre = GraphicsScene::getItemsBoundingRect(items).center();
    for (QGraphicsItem *item : items) {
        if (itemType(item) == 11 && holdsLine(item))
            turnGroupWithLines(paper, labelItem(item), &centre, angle);
        else
            turnAbout(item, centre, angle);
    }
}

} // namespace

ItemsRotateUndoCommand::ItemsRotateUndoCommand(const QList<QGraphicsItem *> &items, int angle)
    : m_items(items), m_angle(angle)
{
}

void ItemsRotateUndoCommand::redoChange()
{
    GraphicsScene *current = scene();
    if (!current || !current->getPaperItem())
        return;
    // An empty after snapshot means the turn has not been made yet. The before snapshot is taken
    // first, then the turn is made, then the after snapshot, so every later redo lands exactly
    // where the first one did.
    if (m_after.isEmpty()) {
        m_before = ItemStateSnapshot(m_items);
        turnItems(current->getPaperItem(), m_items, m_angle);
        m_after = ItemStateSnapshot(m_items);
    } else {
        m_after.restore();
    }
    refresh();
}

void ItemsRotateUndoCommand::undoChange()
{
    // An undo that comes before any redo has no snapshot and does nothing.
    if (!scene() || m_before.isEmpty())
        return;
    m_before.restore();
    refresh();
}

void ItemsRotateUndoCommand::refresh() const
{
    // The "lineAngle" panel is refreshed once for each type-1 item among those turned.
    for (QGraphicsItem *item : m_items)
        if (itemType(item) == 1)
            refreshPanel(QStringLiteral("lineAngle"));
    refreshPanel(QStringLiteral("rect"));
    refreshActionState();
    updateScene();
}
