#pragma once

#include <QObject>

class QtAbstractPropertyManager;
class QtProperty;
class QWidget;

// What a browser needs of any editor factory: an editor for a property.
class QtAbstractEditorFactoryBase : public QObject
{
    Q_OBJECT

public:
    // A new editor in the parent for a property of an attached manager, else null.
    virtual QWidget *createEditor(QtProperty *property, QWidget *parent) = 0;

protected:
    explicit QtAbstractEditorFactoryBase(QObject *parent = nullptr);
};
