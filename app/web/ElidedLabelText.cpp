#include "ElidedLabelText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>

void ElidedLabelText::apply(QLabel *label, const QString &text, int width)
{
    const QString shown = QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, width);
    label->setText(shown);
    // Names come from servers and files: the tool tip shows them as text, never as markup.
    label->setToolTip(shown != text ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : QString());
}
