/*
 * Binds VwComboBox to VwComboboxProperMananger through PanelEditorFactory's template arguments;
 * the constructor and caption() are defined here.
 */
#pragma once

#include "VwComboBox.h"
#include "VwComboboxProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the drop-down editors of VwComboboxProperMananger properties.
class VwComboboxFactory : public PanelEditorFactory<VwComboBox, VwComboboxProperMananger>
{
    Q_OBJECT

public:
    explicit VwComboboxFactory(QObject *parent = nullptr);

protected:
    QString caption() const override;
};
