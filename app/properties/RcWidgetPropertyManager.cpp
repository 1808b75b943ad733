/*
 * Rotation-centre value manager; all of its behaviour comes from PanelValueManager, given the
 * parent.
 */
#include "RcWidgetPropertyManager.h"

RcWidgetPropertyManager::RcWidgetPropertyManager(QObject *parent) : PanelValueManager(parent) {}
