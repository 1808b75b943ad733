#pragma once

#include <QList>
#include <QMetaType>

class QtAbstractPropertyBrowser;
class QtProperty;

// One place a property is shown in a browser: a property shown under two
// parents has two items. Made and deleted by the browser.
class QtBrowserItem
{
public:
    QtProperty *property() const { return m_property; }
    QtBrowserItem *parent() const { return m_parent; }
    QList<QtBrowserItem *> children() const { return m_children; }
    QtAbstractPropertyBrowser *browser() const { return m_browser; }

private:
    friend class QtAbstractPropertyBrowser;

    QtBrowserItem(QtAbstractPropertyBrowser *browser, QtProperty *property, QtBrowserItem *parent);
    ~QtBrowserItem() = default;

    QtAbstractPropertyBrowser *m_browser;
    QtProperty *m_property;
    QtBrowserItem *m_parent;
    QList<QtBrowserItem *> m_children;
};

Q_DECLARE_METATYPE(QtBrowserItem *)
