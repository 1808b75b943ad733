#pragma once

#include "PanelValueManager.h"

// The values of the line-edit editor (LineEditStruct).
class VwLineEditProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit VwLineEditProperMananger(QObject *parent = nullptr);
};
