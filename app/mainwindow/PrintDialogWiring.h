#pragma once

#include <QObject>

class FootWidget;
class MainWidget;
class PrintManagement;

// Ties a print dialog to the print engine, the preview scene, the printer
// layer, the foot bar and the main window. The engine's own links to the
// window are made once per process; a dialog's links are made anew for each
// dialog, in two steps around the engine filling it: what the engine tells
// the dialog first, then the dialog's choices, so that what the dialog emits
// while it is filled reaches nobody.
class PrintDialogWiring : public QObject
{
    Q_OBJECT

public:
    PrintDialogWiring(MainWidget *window, FootWidget *footBar);

    // The engine's relays to the window and the data registry's loads to the
    // engine; later calls do nothing.
    void connectEngineOnce();
    // Made before the engine fills the dialog.
    void connectBeforeFill(PrintManagement *dialog);
    // Made once the dialog is filled.
    void connectAfterFill(PrintManagement *dialog);

private:
    MainWidget *m_window;
    FootWidget *m_footBar;
    bool m_engineConnected = false;
};
