#include "VwDoubleSpinBoxProperMananger.h"

VwDoubleSpinBoxProperMananger::VwDoubleSpinBoxProperMananger(QObject *parent) : PanelValueManager(parent) {}
