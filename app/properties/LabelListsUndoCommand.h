#pragma once

#include "UndoCommandBase.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QVariant>

class PaperItem;

// What a panel edit writes beside its own key: the segment lists of any item
// of the label (a shared field spreads its text, kind and column to the
// segments that carry it) and the paper's shared-field list. Taken before and
// after the edit, the differences become one command of the edit's step.
class LabelListsUndoCommand : public UndoCommandBase
{
public:
    struct Entry
    {
        QPointer<QObject> object;
        QByteArray name;
        QVariant value;
    };
    using Snapshot = QList<Entry>;

    // Every such list of every item of the paper, and the paper's field list.
    static Snapshot take(PaperItem *paper);
    // Null when nothing differs between the two snapshots.
    static LabelListsUndoCommand *fromChange(const Snapshot &before, const Snapshot &after);

    void undoChange() override;
    void redoChange() override;

    int changeCount() const { return m_before.size(); }

private:
    LabelListsUndoCommand(const Snapshot &before, const Snapshot &after);
    void apply(const Snapshot &values);

    Snapshot m_before;
    Snapshot m_after;
};
