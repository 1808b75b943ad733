#pragma once

#include "EllipseItem.h"
#include "EllipseItemProperty.h"
#include "LineItem.h"
#include "LineItemProperty.h"
#include "PaperItem.h"
#include "RectItem.h"
#include "RectItemProperty.h"
#include "TextItem.h"
#include "TextItemProperty.h"

#include <QString>
#include <QStringList>

// Where one item of a crowded label stands, in millimetres, and its stacking.
struct MixedItemBox
{
    double l = 0;
    double t = 0;
    double w = 0;
    double h = 0;
    int zvalue = 0;
};

// Item i of a crowded label: texts, rectangles, ellipses and lines in turn, as
// a reader puts them on; a line runs lineLength mm from the box's corner.
inline void addMixedItem(PaperItem *paper, int i, const MixedItemBox &box, double lineLength)
{
    auto placed = [&box](auto record) {
        record.l = box.l;
        record.t = box.t;
        record.w = box.w;
        record.h = box.h;
        record.zvalue = box.zvalue;
        return record;
    };
    switch (i % 4) {
    case 0: {
        auto record = placed(TextItemProperty());
        record.textlist = QStringList{QStringLiteral("T%1").arg(i)};
        (new TextItem(paper))->initProperty(record, false);
        break;
    }
    case 1:
        (new RectItem(paper))->initProperty(placed(RectItemProperty()));
        break;
    case 2:
        (new EllipseItem(paper))->initProperty(placed(EllipseItemProperty()));
        break;
    default: {
        auto record = placed(LineItemProperty());
        record.lineStartX = record.l;
        record.lineStartY = record.t;
        record.lineLength = lineLength;
        auto *line = new LineItem(paper);
        line->initProperty(record);
        line->fitSizeToLine();
        break;
    }
    }
}
