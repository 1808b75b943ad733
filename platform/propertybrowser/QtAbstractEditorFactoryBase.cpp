/*
 * Holds only the protected constructor, which hands the parent to QObject.
 */
#include "QtAbstractEditorFactoryBase.h"

QtAbstractEditorFactoryBase::QtAbstractEditorFactoryBase(QObject *parent) : QObject(parent) {}
