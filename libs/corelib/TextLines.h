#pragma once

#include <QSizeF>
#include <QTextLayout>
#include <algorithm>

namespace CoreMethod {

// Lays out every line at lineWidth, each below the previous one plus the gap;
// answers the total height and the widest natural line width.
inline QSizeF layOutLines(QTextLayout &layout, double lineWidth, double lineSpacing)
{
    double height = 0;
    double width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        if (line.lineNumber() > 0)
            height += lineSpacing;
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(width, height);
}

} // namespace CoreMethod
