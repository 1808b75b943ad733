#pragma once

#include <QString>

class QLabel;
class QWidget;

// The look the panel's editors share.
namespace PanelEditorStyle {

// The rules every panel combo box starts with: thin grey border, light
// background, blue border on hover.
QString comboBoxRules();
// The caption label at the left of an editor row.
QLabel *captionLabel(const QString &text, QWidget *parent);

} // namespace PanelEditorStyle
