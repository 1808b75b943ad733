/*
 * Constructs the picture value manager, passing its parent to PanelValueManager.
 */
#include "ImageContenFactoryManager.h"

ImageContenFactoryManager::ImageContenFactoryManager(QObject *parent) : PanelValueManager(parent) {}
