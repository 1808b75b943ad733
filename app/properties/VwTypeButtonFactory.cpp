/*
 * Constructs the factory and gives its editors the translated caption Type.
 */
#include "VwTypeButtonFactory.h"

VwTypeButtonFactory::VwTypeButtonFactory(QObject *parent) : PanelEditorFactory(parent) {}

QString VwTypeButtonFactory::caption() const
{
    return tr("Type");
}
