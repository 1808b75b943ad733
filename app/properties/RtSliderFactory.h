#pragma once

#include "PanelEditorFactory.h"
#include "RotationSlider.h"
#include "RtSliderProperMananger.h"

// Makes the rotation-angle editors of RtSliderProperMananger properties.
class RtSliderFactory : public PanelEditorFactory<RotationSlider, RtSliderProperMananger>
{
    Q_OBJECT

public:
    explicit RtSliderFactory(QObject *parent = nullptr);
};
