#pragma once

#include "PanelValueManager.h"

// The values of the rich-text editor (RichTextButtonStruct).
class RichTextContentFactoryManager : public PanelValueManager
{
    Q_OBJECT

public:
    explicit RichTextContentFactoryManager(QObject *parent = nullptr);
};
