#pragma once

#include "PaperProperty.h"

#include <QObject>

class MainWidget;
class PaperItem;

// The current label's zoom, its label set-up and its rotation: the fit to the
// tab area, the zoom steps and their limits, the view kept centred on the
// paper, and the set-up and rotation changes the undo stack can take back.
class ZoomPaperSetup : public QObject
{
    Q_OBJECT

public:
    explicit ZoomPaperSetup(MainWidget *window);

    double getFitZoomFactor(double widthMM, double heightMM, int rotate, double dpi) const;
    void applySceneZoom(double oldZoom, double newZoom);
    void centreCurrentView();
    void zoomIn();
    void zoomOut();
    void zoomToFit();
    void openPaperSettings();
    void applyPaperSettings(PaperProperty paper);
    void setPaperProperty(PaperProperty property);
    void rotatePaper();
    void setPaperRotate(PaperItem *paper, int degrees);
    void scrollValueChanged();
    void scrollRangeChanged();

private:
    MainWidget *m_window;
};
