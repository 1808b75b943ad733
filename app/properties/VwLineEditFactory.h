#pragma once

#include "VwLineEdit.h"
#include "VwLineEditProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the text editors of VwLineEditProperMananger properties.
class VwLineEditFactory : public PanelEditorFactory<VwLineEdit, VwLineEditProperMananger>
{
    Q_OBJECT

public:
    explicit VwLineEditFactory(QObject *parent = nullptr);

protected:
    QString caption() const override;
};
