/*
 * Constructs the check-box value manager, handing its parent to PanelValueManager.
 */
#include "VwCheckBoxProperMananger.h"

VwCheckBoxProperMananger::VwCheckBoxProperMananger(QObject *parent) : PanelValueManager(parent) {}
