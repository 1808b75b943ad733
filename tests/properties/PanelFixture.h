#pragma once

#include "GraphicsScene.h"
#include "ItemManager.h"
#include "ItemProWidget.h"
#include "LabelFixture.h"
#include "TextItem.h"

#include <QGraphicsItem>
#include <QList>
#include <QStringList>

// Text items with given segment kinds, selections and the panel built for
// them, over the label fixture's real scene.
namespace PanelFixture {

// A text item whose segments have the kinds, texts "t0", "t1" ... and one
// entry per segment in every list.
inline TextItem *addText(LabelFixture &label, const QList<int> &kinds, int current = 0, int alignment = 4)
{
    auto *item = new TextItem(label.paper());
    item->setProperty("itemtype", 5);
    QStringList texts;
    QStringList blanks;
    QList<int> zeros;
    QList<int> ones;
    QList<bool> flags;
    for (int i = 0; i < kinds.size(); ++i) {
        texts << QStringLiteral("t%1").arg(i);
        blanks << QString();
        zeros << 0;
        ones << 1;
        flags << false;
    }
    item->setProperty("textlist", texts);
    item->setProperty("datasourcelist", QVariant::fromValue(kinds));
    for (const char *list : {"keyinputlist", "promptindexlist", "addorsublist", "dateformatlist", "yearlist",
                             "monthlist", "daylist", "timeformatlist", "hourlist", "minutelist", "secondlist"})
        item->setProperty(list, QVariant::fromValue(zeros));
    item->setProperty("repeatlist", QVariant::fromValue(ones));
    item->setProperty("intervallist", QVariant::fromValue(ones));
    item->setProperty("memorylist", QVariant::fromValue(flags));
    item->setProperty("promptnamelist", blanks);
    item->setProperty("currentdatalist", blanks);
    item->setProperty("sharefieldnamelist", blanks);
    item->setProperty("currentindex", current);
    item->setProperty("alignment", alignment);
    return item;
}

// Selects exactly these items; the scene shows the panel for them.
inline ItemProWidget *select(LabelFixture &label, const QList<QGraphicsItem *> &items)
{
    {
        // One panel for the whole selection, not one per item selected.
        const QSignalBlocker quiet(label.scene());
        label.scene()->clearSelection();
        for (QGraphicsItem *item : items)
            item->setSelected(true);
    }
    ItemManager::getInstance()->showItemsProperty(label.scene()->selectedItems());
    return label.panel();
}

template <class Editor> Editor *editorOf(ItemProWidget *panel, const char *key)
{
    const QList<QWidget *> editors = panel->editorsOf(QLatin1String(key));
    return editors.isEmpty() ? nullptr : qobject_cast<Editor *>(editors.first());
}

template <class Record> Record kept(ItemProWidget *panel, const char *key)
{
    return panel->keptRecord(QLatin1String(key)).value<Record>();
}

} // namespace PanelFixture
