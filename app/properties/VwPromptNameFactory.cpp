/*
 * Constructs the factory on its base class, passing on only the parent.
 */
#include "VwPromptNameFactory.h"

VwPromptNameFactory::VwPromptNameFactory(QObject *parent) : PanelEditorFactory(parent) {}
