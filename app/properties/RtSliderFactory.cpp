/*
 * Rotation-angle editor factory; all of its behaviour comes from PanelEditorFactory, given the
 * parent.
 */
#include "RtSliderFactory.h"

RtSliderFactory::RtSliderFactory(QObject *parent) : PanelEditorFactory(parent) {}
