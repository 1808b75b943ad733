/*
 * Constructs the button-row value manager, handing its parent to PanelValueManager.
 */
#include "VwAligmentProperMananger.h"

VwAligmentProperMananger::VwAligmentProperMananger(QObject *parent) : PanelValueManager(parent) {}
