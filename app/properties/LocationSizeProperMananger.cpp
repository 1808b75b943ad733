/*
 * Constructs the location-and-size editor's value manager over PanelValueManager.
 */
#include "LocationSizeProperMananger.h"

LocationSizeProperMananger::LocationSizeProperMananger(QObject *parent) : PanelValueManager(parent) {}
