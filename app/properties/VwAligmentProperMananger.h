#pragma once

#include "PanelValueManager.h"

// The values of the row-of-buttons editor (AlignmentStruct).
class VwAligmentProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit VwAligmentProperMananger(QObject *parent = nullptr);
};
