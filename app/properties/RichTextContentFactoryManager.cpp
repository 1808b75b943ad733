/*
 * Rich-text value manager; all of its behaviour comes from PanelValueManager, given the parent.
 */
#include "RichTextContentFactoryManager.h"

RichTextContentFactoryManager::RichTextContentFactoryManager(QObject *parent) : PanelValueManager(parent) {}
