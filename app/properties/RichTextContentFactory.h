#pragma once

#include "RichTextContent.h"
#include "RichTextContentFactoryManager.h"
#include "PanelEditorFactory.h"

// Makes the rich-text button editors of RichTextContentFactoryManager properties.
class RichTextContentFactory : public PanelEditorFactory<RichTextContent, RichTextContentFactoryManager>
{
    Q_OBJECT

public:
    explicit RichTextContentFactory(QObject *parent = nullptr);

protected:
    QString caption() const override;
};
