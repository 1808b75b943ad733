/*
 * Declares the factory that pairs VwTypeButton editors with VwTypeButtonProperMananger; apart from
 * its constructor, it only overrides the caption.
 */
#pragma once

#include "VwTypeButton.h"
#include "VwTypeButtonProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the count-direction editors of VwTypeButtonProperMananger properties.
class VwTypeButtonFactory : public PanelEditorFactory<VwTypeButton, VwTypeButtonProperMananger>
{
    Q_OBJECT

public:
    explicit VwTypeButtonFactory(QObject *parent = nullptr);

protected:
    QString caption() const override;
};
