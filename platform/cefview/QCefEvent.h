/*
 * Holds an event's name and one map of properties; each typed setter inserts into that same map,
 * so a later setter with the same key replaces the earlier value whatever its type.
 */
#pragma once

#include <QString>
#include <QVariantMap>

// A named event for a page, carrying typed properties.
class QCefEvent
{
public:
    explicit QCefEvent(const QByteArray &name = QByteArray());

    // Returned by reference: it stays valid only while the event lives and its name is unchanged.
    const QString &eventName() const { return m_name; }
    void setEventName(const QString &name) { m_name = name; }
    void setStringProperty(const QString &key, const QString &value) { m_properties.insert(key, value); }
    void setIntProperty(const QString &key, int value) { m_properties.insert(key, value); }
    void setDoubleProperty(const QString &key, double value) { m_properties.insert(key, value); }
    void setBoolProperty(const QString &key, bool value) { m_properties.insert(key, value); }
    const QVariantMap &properties() const { return m_properties; }

private:
    QString m_name;
    QVariantMap m_properties;
};
