/*
 * Constructs the manager on its base class, passing on only the parent.
 */
#include "VwPromptNameProperMananger.h"

VwPromptNameProperMananger::VwPromptNameProperMananger(QObject *parent) : PanelValueManager(parent) {}
