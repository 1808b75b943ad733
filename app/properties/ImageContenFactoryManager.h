#pragma once

#include "PanelValueManager.h"

// The values of the image-source editor (ImageWidgetStruct).
class ImageContenFactoryManager : public PanelValueManager
{
    Q_OBJECT

public:
    explicit ImageContenFactoryManager(QObject *parent = nullptr);
};
