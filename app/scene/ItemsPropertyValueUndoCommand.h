#pragma once

#include "UndoCommandBase.h"

#include <QList>
#include <QString>
#include <QVariantList>

class QGraphicsItem;

// One named property set on several items at once, with each item's value
// before and after. Undo and redo turn the key into property writes.
class ItemsPropertyValueUndoCommand : public UndoCommandBase
{
public:
    ItemsPropertyValueUndoCommand(const QList<QGraphicsItem *> &items, const QString &key,
                                  const QVariantList &oldValues, const QVariantList &newValues);

    void undoChange() override;
    void redoChange() override;

private:
    void apply(const QVariantList &values, const QVariantList &otherValues);

    QList<QGraphicsItem *> m_items;
    QString m_key;
    QVariantList m_oldValues;
    QVariantList m_newValues;
};
