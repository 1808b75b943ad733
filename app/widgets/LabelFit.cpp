#include "LabelFit.h"

#include <QLabel>

void LabelFit::fitWidth(QLabel *label)
{
    if (!label)
        return;
    const QMargins margins = label->contentsMargins();
    // A margin of the label's own indent and frame, plus a pixel for rounding.
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    label->setMinimumWidth(text + margins.left() + margins.right() + 2 * label->margin() + 1);
}

void LabelFit::fitHeight(QLabel *label)
{
    if (!label)
        return;
    const QMargins margins = label->contentsMargins();
    label->setMinimumHeight(label->fontMetrics().height() + margins.top() + margins.bottom() +
                            2 * label->margin());
}
