/*
 * Holds a property's texts, flags and links to its parents and sub-properties, and passes every
 * event on to the manager. Value questions go to the manager's overrides and changes to its
 * propertyChanged signal. Insertions, removals and destruction go to its private hooks, which emit
 * the signals the browsers follow. The parent and child lists are kept mirrored on both sides.
 */
#include "QtProperty.h"

#include "QtAbstractPropertyManager.h"

QtProperty::QtProperty(QtAbstractPropertyManager *manager) : m_manager(manager) {}

QtProperty::~QtProperty()
{
    // Listeners see the property leave each parent, then go, while it is whole.
    for (QtProperty *parent : QList<QtProperty *>(m_parents))
        parent->removeSubProperty(this);
    m_manager->propertyAboutToBeDestroyed(this);
    // Children stay alive and only forget this parent; no signal is sent for them.
    for (QtProperty *child : m_children)
        child->m_parents.removeAll(this);
}

bool QtProperty::hasValue() const
{
    return m_manager->hasValue(this);
}

QIcon QtProperty::valueIcon() const
{
    return m_manager->valueIcon(this);
}

QString QtProperty::valueText() const
{
    return m_manager->valueText(this);
}

void QtProperty::changeText(QString &field, const QString &text)
{
    // An unchanged value emits nothing.
    if (field == text)
        return;
    field = text;
    propertyChanged();
}

void QtProperty::setPropertyName(const QString &text)
{
    changeText(m_name, text);
}

void QtProperty::setToolTip(const QString &text)
{
    changeText(m_toolTip, text);
}

void QtProperty::setStatusTip(const QString &text)
{
    changeText(m_statusTip, text);
}

void QtProperty::setWhatsThis(const QString &text)
{
    changeText(m_whatsThis, text);
}

void QtProperty::setTips(const QString &text)
{
    changeText(m_tips, text);
}

void QtProperty::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    propertyChanged();
}

void QtProperty::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    propertyChanged();
}

void QtProperty::addSubProperty(QtProperty *property)
{
    insertSubProperty(property, m_children.isEmpty() ? nullptr : m_children.last());
}

// Walks up through every parent. With B under A, B.insertSubProperty(A) finds A among B's
// ancestors and is refused, so no cycle can form.
bool QtProperty::isAncestorOrSelf(const QtProperty *property) const
{
    if (property == this)
        return true;
    for (const QtProperty *parent : m_parents) {
        if (parent->isAncestorOrSelf(property))
            return true;
    }
    return false;
}

void QtProperty::insertSubProperty(QtProperty *property, QtProperty *after)
{
    if (!property || m_children.contains(property) || isAncestorOrSelf(property))
        return;
    if (after && !m_children.contains(after))
        return;
    const int position = after ? m_children.indexOf(after) + 1 : 0;
    m_children.insert(position, property);
    property->m_parents.append(this);
    // The manager of this parent, not of the inserted property, announces the insertion.
    m_manager->propertyInsertedUnder(property, this, after);
}

void QtProperty::removeSubProperty(QtProperty *property)
{
    const int position = m_children.indexOf(property);
    if (position < 0)
        return;
    m_children.removeAt(position);
    // insertSubProperty refuses duplicates, so the child holds this parent at most once.
    property->m_parents.removeAll(this);
    m_manager->propertyRemovedFrom(property, this);
}

void QtProperty::propertyChanged()
{
    emit m_manager->propertyChanged(this);
}
