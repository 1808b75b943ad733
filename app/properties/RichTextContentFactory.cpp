/*
 * Rich-text editor factory whose one addition to PanelEditorFactory is a translated caption.
 */
#include "RichTextContentFactory.h"

RichTextContentFactory::RichTextContentFactory(QObject *parent) : PanelEditorFactory(parent) {}

QString RichTextContentFactory::caption() const
{
    return tr("Align Mode");
}
