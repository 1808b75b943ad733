/*
 * Keeps the manager's list of live properties and the hooks around each one's life. addProperty
 * names, lists and initializes a new property. A property's destructor calls back so that
 * listeners hear of it, the derived manager uninitializes it and the list drops it, and clear
 * relies on that callback.
 */
#include "QtAbstractPropertyManager.h"

#include "QtProperty.h"

namespace {

// The plain property; its constructor is open to the manager only.
class ManagedProperty : public QtProperty
{
public:
    // QtProperty's constructor is protected, so a plain property needs this subclass to be made.
    explicit ManagedProperty(QtAbstractPropertyManager *manager) : QtProperty(manager) {}
};

} // namespace

QtAbstractPropertyManager::QtAbstractPropertyManager(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<QtProperty *>("QtProperty*");
}

QtAbstractPropertyManager::~QtAbstractPropertyManager()
{
    clear();
}

QSet<QtProperty *> QtAbstractPropertyManager::properties() const
{
    return QSet<QtProperty *>(m_properties.begin(), m_properties.end());
}

void QtAbstractPropertyManager::clear() const
{
    // Each deletion takes the property out of the list.
    while (!m_properties.isEmpty())
        delete m_properties.last();
}

QtProperty *QtAbstractPropertyManager::addProperty(const QString &name)
{
    QtProperty *property = createProperty();
    if (!property)
        return nullptr;
    // The name is set before initializeProperty, so the derived manager already sees it; an empty
    // name emits nothing.
    property->setPropertyName(name);
    m_properties.append(property);
    initializeProperty(property);
    return property;
}

bool QtAbstractPropertyManager::hasValue(const QtProperty *) const
{
    return true;
}

QIcon QtAbstractPropertyManager::valueIcon(const QtProperty *) const
{
    return QIcon();
}

QString QtAbstractPropertyManager::valueText(const QtProperty *) const
{
    return QString();
}

QString QtAbstractPropertyManager::displayText(const QtProperty *property) const
{
    return valueText(property);
}

QLineEdit::EchoMode QtAbstractPropertyManager::echoMode(const QtProperty *) const
{
    return QLineEdit::Normal;
}

void QtAbstractPropertyManager::uninitializeProperty(QtProperty *) {}

QtProperty *QtAbstractPropertyManager::createProperty()
{
    return new ManagedProperty(this);
}

void QtAbstractPropertyManager::propertyInsertedUnder(QtProperty *property, QtProperty *parent, QtProperty *after)
{
    emit propertyInserted(property, parent, after);
}

void QtAbstractPropertyManager::propertyRemovedFrom(QtProperty *property, QtProperty *parent)
{
    emit propertyRemoved(property, parent);
}

void QtAbstractPropertyManager::propertyAboutToBeDestroyed(QtProperty *property)
{
    // The signal goes out first, while the derived manager still holds the value; then the value
    // is released and the list entry dropped.
    emit propertyDestroyed(property);
    uninitializeProperty(property);
    m_properties.removeAll(property);
}
