/*
 * Stores one QVariant per property in a map keyed by the property pointer. The value starts
 * invalid when the base manager initializes a property and is dropped when it uninitializes it.
 * setValue is the only path that changes a stored value.
 */
#include "PanelValueManager.h"

#include "PanelRecords.h"

PanelValueManager::PanelValueManager(QObject *parent) : QtAbstractPropertyManager(parent)
{
    PanelRecords::registerAll();
}

PanelValueManager::~PanelValueManager()
{
    clear();
}

QVariant PanelValueManager::value(const QtProperty *property) const
{
    return m_values.value(property);
}

void PanelValueManager::setValue(QtProperty *property, const QVariant &value)
{
    const auto it = m_values.find(property);
    if (it == m_values.end() || it.value() == value)
        return;
    it.value() = value;
    // Both signals go out after the map already holds the new value, propertyChanged first.
    emit propertyChanged(property);
    emit valueChanged(property, it.value());
}

void PanelValueManager::initializeProperty(QtProperty *property)
{
    m_values.insert(property, QVariant());
}

void PanelValueManager::uninitializeProperty(QtProperty *property)
{
    m_values.remove(property);
}
