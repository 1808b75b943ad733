#pragma once

class QWidget;

// Paints the style's plain-widget primitive, so that style-sheet backgrounds
// and radii apply to a plain QWidget subclass; called from paintEvent.
void paintStyledBackground(QWidget *widget);
