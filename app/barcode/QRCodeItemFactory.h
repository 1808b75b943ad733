#pragma once

#include "ItemFactory.h"
#include "QRCodeItemProperty.h"

class PaperItem;
class QRCodeItem;

// The symbology the two-dimensional code tool draws next; QR Code until the
// user picks another.
extern int current2DCodeType;

// Puts a two-dimensional code on the label: a press creates it at the point
// with the chosen symbology and its sample content, the release gives it its
// default size and module size, turns it with the paper and records the
// creation for undo.
class QRCodeItemFactory : public ItemFactory
{
public:
    explicit QRCodeItemFactory(PaperItem *paper);

    void mousePress(QGraphicsSceneMouseEvent *event) override;
    void mouseRelease(QGraphicsSceneMouseEvent *event) override;
    void mouseMove(QGraphicsSceneMouseEvent *event) override;

private:
    PaperItem *m_paper;
    QRCodeItem *m_item = nullptr;
    QRCodeItemProperty m_property;
};
