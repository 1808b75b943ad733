/*
 * Rotation-angle value manager; all of its behaviour comes from PanelValueManager, given the
 * parent.
 */
#include "RtSliderProperMananger.h"

RtSliderProperMananger::RtSliderProperMananger(QObject *parent) : PanelValueManager(parent) {}
