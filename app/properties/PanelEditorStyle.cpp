/*
 * Gives the panel editors a shared look: a style sheet for combo boxes and a maker for caption
 * labels.
 */
#include "PanelEditorStyle.h"

#include <QLabel>

namespace PanelEditorStyle {

QString comboBoxRules()
{
    return QStringLiteral("QComboBox{border-style:none; border:1px solid #cccccc;background-color:#fcfcfc}"
                          "QComboBox QAbstractItemView{padding-left:2px; border: 1px solid #cccccc;  "
                          "background-color: #fcfcfc;}"
                          "QComboBox QAbstractItemView::item{height: 22px; }");
}

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The fixed object name lets a style sheet select these captions by name.
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumWidth(60);
    return label;
}

} // namespace PanelEditorStyle
