#pragma once

class QWidget;

// Paints a plain widget's style sheet background (PE_Widget), which a QWidget
// subclass otherwise leaves out.
class StyledWidgetPainter
{
public:
    static void paint(QWidget *widget);
};
