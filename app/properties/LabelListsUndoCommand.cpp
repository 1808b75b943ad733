/*
 * Records a label's segment lists and its paper's shared-field list around a panel edit, and plays
 * them back. take() reads each watched property into a flat snapshot. fromChange() keeps only the
 * entries whose value differs between a before and an after snapshot. The command then writes the
 * kept before or after values back, and refreshes the panel's text and shared-field rows, the
 * action state and the scene. Redo writes the after values only once executed() is set, which undo
 * does.
 */
#include "LabelListsUndoCommand.h"

#include "PaperItem.h"
#include "ShareFieldProperty.h"

#include <QGraphicsObject>

namespace {

// The per-item lists in the snapshot: each graphics object under the paper adds one entry per
// name, in this order.
const char *const kItemLists[] = {"textlist", "datasourcelist", "currentdatalist", "sharefieldnamelist",
                                  "seriestextlist"};

} // namespace

LabelListsUndoCommand::Snapshot LabelListsUndoCommand::take(PaperItem *paper)
{
    Snapshot snapshot;
    if (!paper)
        return snapshot;
    // The paper's own shared-field list is appended first, so it is the first entry of every
    // non-empty snapshot.
    snapshot.append({paper, QByteArray(kShareFieldListProperty), paper->property(kShareFieldListProperty)});
    const QList<QGraphicsItem *> items = paper->getAllChildItems();
    for (QGraphicsItem *item : items) {
        QGraphicsObject *object = item->toGraphicsObject();
        // A child that is not a QGraphicsObject has no Qt properties to read, so it is skipped.
        if (!object)
            continue;
        for (const char *name : kItemLists)
            snapshot.append({object, QByteArray(name), object->property(name)});
    }
    return snapshot;
}

LabelListsUndoCommand *LabelListsUndoCommand::fromChange(const Snapshot &before, const Snapshot &after)
{
    Snapshot changedBefore;
    Snapshot changedAfter;
    // Both snapshots list the same objects in the same order, unless the edit
    // added or removed items; then entries are matched by object and name.
    auto counterpart = [&after](int i, const Entry &old) -> const Entry * {
        // Fast path: the same index holds the same object and name. Otherwise a linear search
        // runs. A before entry with no match (its item was removed) is dropped, and entries found
        // only in after (new items) are never looked at.
        if (i < after.size() && after.at(i).object == old.object && after.at(i).name == old.name)
            return &after.at(i);
        for (const Entry &now : after)
            if (now.object == old.object && now.name == old.name)
                return &now;
        return nullptr;
    };
    for (int i = 0; i < before.size(); ++i) {
        const Entry &old = before.at(i);
        const Entry *now = counterpart(i, old);
        // For example, if only one item's "textlist" differs, each list holds that single entry
        // and changeCount() returns 1.
        if (now && !(now->value == old.value)) {
            changedBefore.append(old);
            changedAfter.append(*now);
        }
    }
    if (changedBefore.isEmpty())
        return nullptr;
    return new LabelListsUndoCommand(changedBefore, changedAfter);
}

LabelListsUndoCommand::LabelListsUndoCommand(const Snapshot &before, const Snapshot &after)
    : m_before(before), m_after(after)
{
}

void LabelListsUndoCommand::undoChange()
{
    apply(m_before);
    setExecuted();
}

void LabelListsUndoCommand::redoChange()
{
    if (executed())
        apply(m_after);
}

void LabelListsUndoCommand::apply(const Snapshot &values)
{
    for (const Entry &entry : values) {
        // QPointer reads null once its object is deleted, so entries of items that no longer exist
        // are skipped.
        if (entry.object)
            entry.object->setProperty(entry.name.constData(), entry.value);
    }
    refreshPanel(QStringLiteral("textlist"));
    refreshPanel(QStringLiteral("sharefield"));
    refreshActionState();
    updateScene();
}
