/*
 * Builds picture-button row editors and gives them the translated caption "Align Mode".
 */
#include "VwAligmentFactory.h"

VwAligmentFactory::VwAligmentFactory(QObject *parent) : PanelEditorFactory(parent) {}

QString VwAligmentFactory::caption() const
{
    return tr("Align Mode");
}
