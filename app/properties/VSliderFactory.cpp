/*
 * Constructs the slider editor factory, handing its parent to PanelEditorFactory.
 */
#include "VSliderFactory.h"

VSliderFactory::VSliderFactory(QObject *parent) : PanelEditorFactory(parent) {}
