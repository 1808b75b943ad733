/*
 * Constructs the drop-down value manager, handing its parent to PanelValueManager.
 */
#include "VwComboboxProperMananger.h"

VwComboboxProperMananger::VwComboboxProperMananger(QObject *parent) : PanelValueManager(parent) {}
