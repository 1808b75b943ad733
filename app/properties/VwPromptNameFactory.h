#pragma once

#include "VwPromptName.h"
#include "VwPromptNameProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the keyboard-prompt editors of VwPromptNameProperMananger properties.
class VwPromptNameFactory : public PanelEditorFactory<VwPromptName, VwPromptNameProperMananger>
{
    Q_OBJECT

public:
    explicit VwPromptNameFactory(QObject *parent = nullptr);
};
