#pragma once

#include "VwAligment.h"
#include "VwAligmentProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the picture-button row editors of VwAligmentProperMananger properties.
class VwAligmentFactory : public PanelEditorFactory<VwAligment, VwAligmentProperMananger>
{
    Q_OBJECT

public:
    explicit VwAligmentFactory(QObject *parent = nullptr);

protected:
    QString caption() const override;
};
