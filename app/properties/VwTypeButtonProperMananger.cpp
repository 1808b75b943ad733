/*
 * Constructs the manager on its base class, passing on only the parent.
 */
#include "VwTypeButtonProperMananger.h"

VwTypeButtonProperMananger::VwTypeButtonProperMananger(QObject *parent) : PanelValueManager(parent) {}
