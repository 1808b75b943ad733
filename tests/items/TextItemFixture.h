#pragma once

#include "BaseTextBarcode.h"

#include <QFontMetricsF>
#include <QPainter>

// A text-bearing item of a given kind that paints its joined text and measures
// it with its font, as the text item does.
class TextItemFixture : public BaseTextBarcode
{
    Q_OBJECT

public:
    TextItemFixture(QGraphicsItem *parent, int kind) : BaseTextBarcode(parent) { setItemtype(kind); }

    void paintItem(QPainter *painter, QRectF rect) override { painter->drawText(rect, displayedText()); }
    void paintItemForPrint(QPainter *painter, QRectF rect, double) override { paintItem(painter, rect); }
    QList<const char *> getSavedPropertyNames() const override { return {}; }
    QSizeF getTextSize(const QString &text) const override
    {
        return QFontMetricsF(textFont(fontsize())).size(Qt::TextSingleLine, text);
    }
    QFont itemFont() const { return textFont(fontsize()); }

    int contentUpdates = 0;
    void updateContent() override { ++contentUpdates; }
};
