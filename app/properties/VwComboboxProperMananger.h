#pragma once

#include "PanelValueManager.h"

// The values of the drop-down editor (ComboBoxStruct).
class VwComboboxProperMananger : public PanelValueManager
{
    Q_OBJECT

public:
    explicit VwComboboxProperMananger(QObject *parent = nullptr);
};
