/*
 * Gives the content editor factory its parent and translated caption.
 */
#include "ContentWidgetFactory.h"

ContentWidgetFactory::ContentWidgetFactory(QObject *parent) : PanelEditorFactory(parent) {}

QString ContentWidgetFactory::caption() const
{
    return tr("Align Mode");
}
