/*
 * Binds ContentWidget to ContentWidgetProperMananger through the PanelEditorFactory template; the
 * factory only overrides the caption text.
 */
#pragma once

#include "ContentWidget.h"
#include "ContentWidgetProperMananger.h"
#include "PanelEditorFactory.h"

// Makes the content editors of ContentWidgetProperMananger properties.
class ContentWidgetFactory : public PanelEditorFactory<ContentWidget, ContentWidgetProperMananger>
{
    Q_OBJECT

public:
    explicit ContentWidgetFactory(QObject *parent = nullptr);

protected:
    QString caption() const override;
};
