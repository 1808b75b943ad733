#pragma once

#include "LocationSize.h"
#include "LocationSizeProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the location and size editors of LocationSizeProperMananger properties.
class LocationSizeFactory : public PanelEditorFactory<LocationSize, LocationSizeProperMananger>
{
    Q_OBJECT

public:
    explicit LocationSizeFactory(QObject *parent = nullptr);
};
