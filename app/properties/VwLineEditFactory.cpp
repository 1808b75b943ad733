#include "VwLineEditFactory.h"

VwLineEditFactory::VwLineEditFactory(QObject *parent) : PanelEditorFactory(parent) {}

QString VwLineEditFactory::caption() const
{
    return tr("Align Mode");
}
