#pragma once

#include "PanelValueManager.h"

// The values of the content-segment editor (ContentStruct).
class ContentWidgetProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit ContentWidgetProperMananger(QObject *parent = nullptr);
};
