#pragma once

#include "PanelValueManager.h"

// The values of the rotation-angle editor (RotateSliderStruct).
class RtSliderProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit RtSliderProperMananger(QObject *parent = nullptr);
};
