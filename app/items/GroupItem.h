#pragma once

#include "BaseItem.h"
#include "GroupItemProperty.h"

// Items grouped under one item. The group draws nothing of its own; its
// children paint themselves and the base draws its frame and handles.
class GroupItem : public BaseItem
{
    Q_OBJECT

public:
    explicit GroupItem(QGraphicsItem *parent);

    // Applies the record once; it appends the persisted names without clearing.
    void initProperty(GroupItemProperty property);

    void paintItem(QPainter *, QRectF) override {}
    void paintItemForPrint(QPainter *, QRectF, double) override {}
    QList<const char *> getSavedPropertyNames() const override { return m_savedPropertyNames; }

private:
    QList<const char *> m_savedPropertyNames;
};
