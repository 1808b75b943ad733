/*
 * Builds the browser's item tree and keeps it in step with the properties' managers. Adding a
 * top-level property first follows the managers of its whole subtree. It then makes an item for
 * the property and for each sub-property, announcing each one through itemInserted. From then on
 * the followed managers' signals add or drop items under every item of a shown parent, pass
 * changes to every item of a property, and remove top-level properties that are destroyed. m_items
 * maps each shown property to all of its items.
 */
#include "QtAbstractPropertyBrowser.h"

#include "QtAbstractPropertyManager.h"
#include "QtBrowserItem.h"
#include "QtProperty.h"

QtAbstractPropertyBrowser::QtAbstractPropertyBrowser(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<QtBrowserItem *>("QtBrowserItem*");
}

QtAbstractPropertyBrowser::~QtAbstractPropertyBrowser()
{
    for (QtBrowserItem *item : m_topLevelItems)
        freeItem(item);
}

// Deletes the children first, without unlinking them or calling itemRemoved.
void QtAbstractPropertyBrowser::freeItem(QtBrowserItem *item)
{
    for (QtBrowserItem *child : item->m_children)
        freeItem(child);
    delete item;
}

QList<QtBrowserItem *> QtAbstractPropertyBrowser::topLevelItems() const
{
    QList<QtBrowserItem *> result;
    for (QtProperty *property : m_topLevelProperties)
        result.append(m_topLevelItems.value(property));
    return result;
}

void QtAbstractPropertyBrowser::clear()
{
    // Each removeProperty call takes the last property out of the list, so the loop ends.
    while (!m_topLevelProperties.isEmpty())
        removeProperty(m_topLevelProperties.last());
}

void QtAbstractPropertyBrowser::registerFactory(QtAbstractPropertyManager *manager,
                                                QtAbstractEditorFactoryBase *factory)
{
    if (!m_factories.contains(manager)) {
        connect(manager, &QObject::destroyed, this, [this](QObject *object) { m_factories.remove(object); });
    }
    m_factories.insert(manager, factory);
    // One factory may serve several managers, so when it is destroyed every entry that points to
    // it is erased.
    connect(factory, &QObject::destroyed, this, [this](QObject *object) {
        for (auto it = m_factories.begin(); it != m_factories.end();) {
            if (it.value() == object)
                it = m_factories.erase(it);
            else
                ++it;
        }
    });
}

void QtAbstractPropertyBrowser::unsetFactoryForManager(QtAbstractPropertyManager *manager)
{
    m_factories.remove(manager);
}

QWidget *QtAbstractPropertyBrowser::createEditor(QtProperty *property, QWidget *parent)
{
    QtAbstractEditorFactoryBase *factory = m_factories.value(property->propertyManager(), nullptr);
    return factory ? factory->createEditor(property, parent) : nullptr;
}

QtBrowserItem *QtAbstractPropertyBrowser::addProperty(QtProperty *property)
{
    return insertProperty(property, m_topLevelProperties.isEmpty() ? nullptr : m_topLevelProperties.last());
}

QtBrowserItem *QtAbstractPropertyBrowser::insertProperty(QtProperty *property, QtProperty *afterProperty)
{
    if (!property)
        return nullptr;
    // A property already at top level keeps its one item and its place, and afterProperty is then
    // ignored.
    if (QtBrowserItem *existing = m_topLevelItems.value(property))
        return existing;
    int position = 0;
    if (afterProperty) {
        // For example, with [A, B] and after A the position is 1, giving [A, P, B]. An after that
        // is not at top level gives -1 + 1 = 0, and the call is refused with nothing changed.
        position = m_topLevelProperties.indexOf(afterProperty) + 1;
        if (position == 0)
            return nullptr;
    }
    QtBrowserItem *afterItem = afterProperty ? m_topLevelItems.value(afterProperty) : nullptr;
    m_topLevelProperties.insert(position, property);
    // Managers are followed before any item is made, so later signals for this subtree are heard.
    followManagers(property);
    QtBrowserItem *item = createItem(property, nullptr, afterItem);
    m_topLevelItems.insert(property, item);
    return item;
}

void QtAbstractPropertyBrowser::removeProperty(QtProperty *property)
{
    QtBrowserItem *item = m_topLevelItems.take(property);
    if (!item)
        return;
    m_topLevelProperties.removeAll(property);
    removeItem(item);
}

void QtAbstractPropertyBrowser::followManagers(QtProperty *property)
{
    followManager(property->propertyManager());
    for (QtProperty *child : property->subProperties())
        followManagers(child);
}

void QtAbstractPropertyBrowser::followManager(QtAbstractPropertyManager *manager)
{
    if (m_followedManagers.contains(manager))
        return;
    m_followedManagers.append(manager);
    connect(manager, &QtAbstractPropertyManager::propertyInserted, this,
            &QtAbstractPropertyBrowser::onPropertyInserted);
    connect(manager, &QtAbstractPropertyManager::propertyRemoved, this,
            &QtAbstractPropertyBrowser::onPropertyRemoved);
    connect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
            &QtAbstractPropertyBrowser::onPropertyDestroyed);
    connect(manager, &QtAbstractPropertyManager::propertyChanged, this,
            &QtAbstractPropertyBrowser::onPropertyChanged);
    connect(manager, &QObject::destroyed, this,
            [this](QObject *object) { m_followedManagers.removeAll(object); });
}

QtBrowserItem *QtAbstractPropertyBrowser::createItem(QtProperty *property, QtBrowserItem *parent,
                                                     QtBrowserItem *after)
{
    auto *item = new QtBrowserItem(this, property, parent);
    if (parent) {
        const int position = after ? parent->m_children.indexOf(after) + 1 : 0;
        parent->m_children.insert(position, item);
    }
    m_items[property].append(item);
    // The item is announced before its children are made, so the derived browser always meets a
    // parent before its rows.
    itemInserted(item, after);
    QtBrowserItem *previous = nullptr;
    for (QtProperty *child : property->subProperties())
        previous = createItem(child, item, previous);
    return item;
}

void QtAbstractPropertyBrowser::removeItem(QtBrowserItem *item)
{
    // The deepest rows go first, so every row leaves while its parent is there.
    while (!item->m_children.isEmpty())
        removeItem(item->m_children.last());
    // itemRemoved runs while the item is still linked to its parent and still listed in m_items.
    itemRemoved(item);
    if (QtBrowserItem *parent = item->m_parent)
        parent->m_children.removeAll(item);
    QList<QtBrowserItem *> &list = m_items[item->m_property];
    list.removeAll(item);
    if (list.isEmpty())
        m_items.remove(item->m_property);
    delete item;
}

void QtAbstractPropertyBrowser::onPropertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after)
{
    // A parent shown nowhere has no items to extend, so nothing is made and the new property's
    // managers are not followed.
    if (!m_items.contains(parent))
        return;
    followManagers(property);
    // Iterates over a copy because createItem adds to m_items during the loop.
    for (QtBrowserItem *parentItem : QList<QtBrowserItem *>(m_items.value(parent))) {
        QtBrowserItem *afterItem = nullptr;
        for (QtBrowserItem *child : parentItem->m_children) {
            if (child->m_property == after)
                afterItem = child;
        }
        createItem(property, parentItem, afterItem);
    }
}

void QtAbstractPropertyBrowser::onPropertyRemoved(QtProperty *property, QtProperty *parent)
{
    for (QtBrowserItem *parentItem : QList<QtBrowserItem *>(m_items.value(parent))) {
        // Both lists are copied because removeItem edits the parent's children and m_items while
        // the loop runs.
        for (QtBrowserItem *child : QList<QtBrowserItem *>(parentItem->m_children)) {
            if (child->m_property == property)
                removeItem(child);
        }
    }
}

void QtAbstractPropertyBrowser::onPropertyDestroyed(QtProperty *property)
{
    // Only top-level properties are removed here. A property under a parent has already left every
    // parent in its destructor, and that removed those items through onPropertyRemoved.
    removeProperty(property);
}

void QtAbstractPropertyBrowser::onPropertyChanged(QtProperty *property)
{
    for (QtBrowserItem *item : QList<QtBrowserItem *>(m_items.value(property)))
        itemChanged(item);
}
