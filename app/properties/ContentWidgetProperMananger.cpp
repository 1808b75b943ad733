/*
 * Constructs the content value manager, passing its parent to PanelValueManager.
 */
#include "ContentWidgetProperMananger.h"

ContentWidgetProperMananger::ContentWidgetProperMananger(QObject *parent) : PanelValueManager(parent) {}
