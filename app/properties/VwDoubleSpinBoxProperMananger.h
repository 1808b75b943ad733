#pragma once

#include "PanelValueManager.h"

// The values of the number editor (SpinBoxStruct).
class VwDoubleSpinBoxProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit VwDoubleSpinBoxProperMananger(QObject *parent = nullptr);
};
