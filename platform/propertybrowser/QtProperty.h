#pragma once

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

class QtAbstractPropertyManager;

// One property: a name, its texts and flags, a tips text, and an ordered list
// of sub-properties (a property may sit under several parents). It is made and
// owned by its manager, which holds its value; deleting it takes it out of
// every parent and tells the manager's listeners first.
class QtProperty
{
public:
    virtual ~QtProperty();

    QtAbstractPropertyManager *propertyManager() const { return m_manager; }
    QList<QtProperty *> subProperties() const { return m_children; }

    QString propertyName() const { return m_name; }
    QString toolTip() const { return m_toolTip; }
    QString statusTip() const { return m_statusTip; }
    QString whatsThis() const { return m_whatsThis; }
    QString tips() const { return m_tips; }
    bool isEnabled() const { return m_enabled; }
    bool isModified() const { return m_modified; }

    // What the manager says of the value.
    bool hasValue() const;
    QIcon valueIcon() const;
    QString valueText() const;

    // Every setter that changes something announces the property as changed.
    void setPropertyName(const QString &text);
    void setToolTip(const QString &text);
    void setStatusTip(const QString &text);
    void setWhatsThis(const QString &text);
    void setTips(const QString &text);
    void setEnabled(bool enabled);
    void setModified(bool modified);

    void addSubProperty(QtProperty *property);
    // After `after` (null: first); a property already present, this one or
    // one of its own ancestors is refused.
    void insertSubProperty(QtProperty *property, QtProperty *after);
    void removeSubProperty(QtProperty *property);

protected:
    explicit QtProperty(QtAbstractPropertyManager *manager);
    void propertyChanged();

private:
    friend class QtAbstractPropertyManager;

    bool isAncestorOrSelf(const QtProperty *property) const;
    void changeText(QString &field, const QString &text);

    QtAbstractPropertyManager *m_manager;
    QList<QtProperty *> m_parents;
    QList<QtProperty *> m_children;
    QString m_name;
    QString m_toolTip;
    QString m_statusTip;
    QString m_whatsThis;
    QString m_tips;
    bool m_enabled = true;
    bool m_modified = false;
};

Q_DECLARE_METATYPE(QtProperty *)
