/*
 * Binds VwCheckBox to VwCheckBoxProperMananger through PanelEditorFactory's template arguments;
 * the constructor and caption() are defined here.
 */
#pragma once

#include "VwCheckBox.h"
#include "VwCheckBoxProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the check-box editors of VwCheckBoxProperMananger properties.
class VwCheckBoxFactory : public PanelEditorFactory<VwCheckBox, VwCheckBoxProperMananger>
{
    Q_OBJECT

public:
    explicit VwCheckBoxFactory(QObject *parent = nullptr);

protected:
    QString caption() const override;
};
