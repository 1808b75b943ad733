/*
 * Constructs the slider value manager, handing its parent to PanelValueManager.
 */
#include "VSliderProperMananger.h"

VSliderProperMananger::VSliderProperMananger(QObject *parent) : PanelValueManager(parent) {}
