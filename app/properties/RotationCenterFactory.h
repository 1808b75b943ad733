#pragma once

#include "PanelEditorFactory.h"
#include "RotationCenterWidget.h"
#include "RcWidgetPropertyManager.h"

// Makes the rotation-centre editors of RcWidgetPropertyManager properties.
class RotationCenterFactory : public PanelEditorFactory<RotationCenterWidget, RcWidgetPropertyManager>
{
    Q_OBJECT

public:
    explicit RotationCenterFactory(QObject *parent = nullptr);
};
