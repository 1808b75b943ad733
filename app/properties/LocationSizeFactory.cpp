/*
 * Constructs the location-and-size editor factory from the shared panel factory template.
 */
#include "LocationSizeFactory.h"

LocationSizeFactory::LocationSizeFactory(QObject *parent) : PanelEditorFactory(parent) {}
