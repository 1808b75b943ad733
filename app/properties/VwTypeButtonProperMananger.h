#pragma once

#include "PanelValueManager.h"

// The values of the two-way button editor (TypeButtonStruct).
class VwTypeButtonProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit VwTypeButtonProperMananger(QObject *parent = nullptr);
};
