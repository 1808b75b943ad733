#pragma once

#include "PanelValueManager.h"

// The values of the location-and-size editor (LocationSizeStruct).
class LocationSizeProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit LocationSizeProperMananger(QObject *parent = nullptr);
};
