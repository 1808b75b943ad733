#pragma once

#include "SharpnessSlider.h"
#include "VSliderProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the slider editors of VSliderProperMananger properties.
class VSliderFactory : public PanelEditorFactory<SharpnessSlider, VSliderProperMananger>
{
    Q_OBJECT

public:
    explicit VSliderFactory(QObject *parent = nullptr);
};
