#pragma once

#include "QtAbstractEditorFactoryBase.h"
#include "QtProperty.h"

#include <QHash>
#include <QSet>

// An editor factory for the properties of one manager class. It keeps the set
// of attached managers; attaching and detaching call the derived class's
// connect and disconnect steps, and a manager that is destroyed is forgotten.
template <class PropertyManager> class QtAbstractEditorFactory : public QtAbstractEditorFactoryBase
{
public:
    explicit QtAbstractEditorFactory(QObject *parent = nullptr) : QtAbstractEditorFactoryBase(parent) {}

    QWidget *createEditor(QtProperty *property, QWidget *parent) override
    {
        PropertyManager *manager = propertyManager(property);
        return manager ? createEditor(manager, property, parent) : nullptr;
    }

    void addPropertyManager(PropertyManager *manager)
    {
        if (!manager || m_managers.contains(manager))
            return;
        m_managers.insert(manager, manager);
        connectPropertyManager(manager);
        QObject::connect(manager, &QObject::destroyed, this, [this](QObject *object) { m_managers.remove(object); });
    }

    void removePropertyManager(PropertyManager *manager)
    {
        if (!manager || !m_managers.contains(manager))
            return;
        QObject::disconnect(manager, &QObject::destroyed, this, nullptr);
        disconnectPropertyManager(manager);
        m_managers.remove(manager);
    }

    QSet<PropertyManager *> propertyManagers() const
    {
        const QList<PropertyManager *> managers = m_managers.values();
        return QSet<PropertyManager *>(managers.begin(), managers.end());
    }

    // The attached manager that owns the property, else null.
    PropertyManager *propertyManager(QtProperty *property) const
    {
        return property ? m_managers.value(property->propertyManager(), nullptr) : nullptr;
    }

protected:
    virtual void connectPropertyManager(PropertyManager *manager) = 0;
    virtual QWidget *createEditor(PropertyManager *manager, QtProperty *property, QWidget *parent) = 0;
    virtual void disconnectPropertyManager(PropertyManager *manager) = 0;

private:
    // Keyed by the manager as a QObject, so a manager being destroyed is
    // found without looking into it.
    QHash<const QObject *, PropertyManager *> m_managers;
};
