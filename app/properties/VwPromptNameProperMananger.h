#pragma once

#include "PanelValueManager.h"

// The values of the prompt-name editor (PromptNameStruct).
class VwPromptNameProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit VwPromptNameProperMananger(QObject *parent = nullptr);
};
