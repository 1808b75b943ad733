#pragma once

#include "VwDoubleSpinBox.h"
#include "VwDoubleSpinBoxProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the number editors of VwDoubleSpinBoxProperMananger properties.
class VwDoubleSpinBoxFactory : public PanelEditorFactory<VwDoubleSpinBox, VwDoubleSpinBoxProperMananger>
{
    Q_OBJECT

public:
    explicit VwDoubleSpinBoxFactory(QObject *parent = nullptr);

protected:
    QString caption() const override;
};
