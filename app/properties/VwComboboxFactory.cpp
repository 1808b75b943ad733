/*
 * Constructs the drop-down editor factory over PanelEditorFactory and supplies its caption.
 */
#include "VwComboboxFactory.h"

VwComboboxFactory::VwComboboxFactory(QObject *parent) : PanelEditorFactory(parent) {}

QString VwComboboxFactory::caption() const
{
    return tr("Align Mode");
}
