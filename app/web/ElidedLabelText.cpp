#include "ElidedLabelText.h"

#include <QFontMetrics>
#include <QLabel>

void ElidedLabelText::apply(QLabel *label, const QString &text, int width)
{
    const QString shown = QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, width);
    label->setText(shown);
    label->setToolTip(shown != text ? text : QString());
}
