#pragma once

#include "PanelValueManager.h"

// The values of the rotation-centre editor (RotateCenterStruct).
class RcWidgetPropertyManager : public PanelValueManager
{
    Q_OBJECT

public:
    explicit RcWidgetPropertyManager(QObject *parent = nullptr);
};
