#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// Centres windows before they are shown.
class WndManager : public QObject
{
    Q_OBJECT

public:
    // Centres the widget on the primary screen.
    static void centerOnScreen(QWidget *widget);
    // Centres it on a screen of the given geometry; the screen's origin is not
    // added, as for the primary screen.
    static void centerOnScreen(QWidget *widget, const QRect &screen);
};
