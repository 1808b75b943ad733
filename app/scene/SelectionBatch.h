#pragma once

class GraphicsScene;
class ItemProWidget;

// One user action seen as one change. While a batch is open, a scene whose
// selection changes and a panel asked to show new values only take note;
// when the outermost batch closes, each noted panel reads its keys again
// once and each noted scene emits selectionChanged() once, so the panel,
// the action states and the foot bar follow the action in one go whatever
// the number of items it touched. Batches nest; GUI thread only.
class SelectionBatch
{
public:
    SelectionBatch();
    ~SelectionBatch();
    SelectionBatch(const SelectionBatch &) = delete;
    SelectionBatch &operator=(const SelectionBatch &) = delete;

    static bool isOpen();
    static void deferSelectionChange(GraphicsScene *scene);
    static void deferPanelRefresh(ItemProWidget *panel);
};
