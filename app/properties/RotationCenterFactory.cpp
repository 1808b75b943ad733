/*
 * Rotation-centre editor factory; all of its behaviour comes from PanelEditorFactory, given the
 * parent.
 */
#include "RotationCenterFactory.h"

RotationCenterFactory::RotationCenterFactory(QObject *parent) : PanelEditorFactory(parent) {}
