#pragma once

#include "PanelValueManager.h"

// The values of the slider editor (SliderStruct).
class VSliderProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit VSliderProperMananger(QObject *parent = nullptr);
};
