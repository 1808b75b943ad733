/*
 * Constructs the check-box editor factory over PanelEditorFactory and supplies its caption.
 */
#include "VwCheckBoxFactory.h"

VwCheckBoxFactory::VwCheckBoxFactory(QObject *parent) : PanelEditorFactory(parent) {}

QString VwCheckBoxFactory::caption() const
{
    return tr("Align Mode");
}
