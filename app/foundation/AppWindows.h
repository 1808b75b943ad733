#pragma once

class QWidget;

// The program-wide window pointers that the host window publishes while it
// builds itself: dialogs opened from anywhere take them as parents. Null before
// that, and again once the window is gone.
class AppWindows
{
public:
    static QWidget *hostWindow();
    static void setHostWindow(QWidget *window);
    static QWidget *mainWindow();
    static void setMainWindow(QWidget *window);
};
