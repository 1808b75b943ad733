#pragma once

#include "QtAbstractEditorFactory.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QWidget>

class QtAbstractPropertyManager;
class QtBrowserItem;
class QtProperty;

// Keeps the tree of browser items for the properties added to it, follows
// their managers (sub-properties inserted and removed, changes, deletion) and
// tells the derived browser of every item inserted, removed or changed. Editors
// come from the factory set for a property's manager.
class QtAbstractPropertyBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit QtAbstractPropertyBrowser(QWidget *parent = nullptr);
    // Frees the items without telling the derived browser, which is gone.
    ~QtAbstractPropertyBrowser() override;

    QList<QtProperty *> properties() const { return m_topLevelProperties; }
    QList<QtBrowserItem *> items(QtProperty *property) const { return m_items.value(property); }
    QtBrowserItem *topLevelItem(QtProperty *property) const { return m_topLevelItems.value(property); }
    QList<QtBrowserItem *> topLevelItems() const;
    void clear();

    template <class PropertyManager>
    void setFactoryForManager(PropertyManager *manager, QtAbstractEditorFactory<PropertyManager> *factory)
    {
        if (!manager || !factory)
            return;
        factory->addPropertyManager(manager);
        registerFactory(manager, factory);
    }
    // Forgets the manager's factory here; the factory keeps the manager.
    void unsetFactoryForManager(QtAbstractPropertyManager *manager);

    // Adds a top-level property (after the last one); its item, or the one it
    // already had.
    QtBrowserItem *addProperty(QtProperty *property);
    QtBrowserItem *insertProperty(QtProperty *property, QtProperty *afterProperty);
    void removeProperty(QtProperty *property);

protected:
    virtual void itemInserted(QtBrowserItem *item, QtBrowserItem *afterItem) = 0;
    virtual void itemRemoved(QtBrowserItem *item) = 0;
    virtual void itemChanged(QtBrowserItem *item) = 0;
    // An editor for the item's property from its manager's factory, else null.
    virtual QWidget *createEditor(QtProperty *property, QWidget *parent);

private:
    void registerFactory(QtAbstractPropertyManager *manager, QtAbstractEditorFactoryBase *factory);
    void followManagers(QtProperty *property);
    void followManager(QtAbstractPropertyManager *manager);
    QtBrowserItem *createItem(QtProperty *property, QtBrowserItem *parent, QtBrowserItem *after);
    void removeItem(QtBrowserItem *item);
    void freeItem(QtBrowserItem *item);

    void onPropertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after);
    void onPropertyRemoved(QtProperty *property, QtProperty *parent);
    void onPropertyDestroyed(QtProperty *property);
    void onPropertyChanged(QtProperty *property);

    QList<QtProperty *> m_topLevelProperties;
    QMap<QtProperty *, QtBrowserItem *> m_topLevelItems;
    QHash<QtProperty *, QList<QtBrowserItem *>> m_items;
    QHash<const QObject *, QtAbstractEditorFactoryBase *> m_factories;
    QList<const QObject *> m_followedManagers;
};
