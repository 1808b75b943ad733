#pragma once

#include "PanelValueManager.h"

// The values of the check-box editor (CheckBoxStruct).
class VwCheckBoxProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit VwCheckBoxProperMananger(QObject *parent = nullptr);
};
