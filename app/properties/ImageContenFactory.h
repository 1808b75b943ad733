/*
 * Binds ImageContent to ImageContenFactoryManager through the PanelEditorFactory template; the
 * factory only overrides the caption text.
 */
#pragma once

#include "ImageContent.h"
#include "ImageContenFactoryManager.h"
#include "PanelEditorFactory.h"

// Makes the picture editors of ImageContenFactoryManager properties.
class ImageContenFactory : public PanelEditorFactory<ImageContent, ImageContenFactoryManager>
{
    Q_OBJECT

public:
    explicit ImageContenFactory(QObject *parent = nullptr);

protected:
    QString caption() const override;
};
