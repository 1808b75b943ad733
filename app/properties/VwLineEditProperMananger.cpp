#include "VwLineEditProperMananger.h"

VwLineEditProperMananger::VwLineEditProperMananger(QObject *parent) : PanelValueManager(parent) {}
