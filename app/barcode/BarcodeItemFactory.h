#pragma once

#include "BarcodeItemProperty.h"
#include "ItemFactory.h"

class BarcodeItem;
class PaperItem;

// The symbology the barcode tool draws next; Code 128 until the user picks one.
extern int currentBarcodeType;

// Puts a barcode on the label: a press creates it at the point with the chosen
// symbology and its sample content, the release gives it its default size and
// narrow bar, turns it with the paper and records the creation for undo.
class BarcodeItemFactory : public ItemFactory
{
public:
    explicit BarcodeItemFactory(PaperItem *paper);

    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;

private:
    PaperItem *m_paper;
    BarcodeItem *m_item = nullptr;
    BarcodeItemProperty m_property;
};
