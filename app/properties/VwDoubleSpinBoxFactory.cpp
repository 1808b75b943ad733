#include "VwDoubleSpinBoxFactory.h"

VwDoubleSpinBoxFactory::VwDoubleSpinBoxFactory(QObject *parent) : PanelEditorFactory(parent) {}

QString VwDoubleSpinBoxFactory::caption() const
{
    return tr("Align Mode");
}
