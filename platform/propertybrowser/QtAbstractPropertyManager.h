#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QtProperty;

// Makes, owns and describes properties. A derived manager keeps the values:
// it is told when a property joins (initializeProperty) and when it goes
// (uninitializeProperty). A derived destructor should call clear() itself, so
// its own uninitializeProperty still runs.
class QtAbstractPropertyManager : public QObject
{
    Q_OBJECT

public:
    explicit QtAbstractPropertyManager(QObject *parent = nullptr);
    ~QtAbstractPropertyManager() override;

    QSet<QtProperty *> properties() const;
    // Deletes every property of the manager.
    void clear() const;
    QtProperty *addProperty(const QString &name = QString());

signals:
    void propertyInserted(QtProperty *property, QtProperty *parent, QtProperty *after);
    void propertyChanged(QtProperty *property);
    void propertyRemoved(QtProperty *property, QtProperty *parent);
    void propertyDestroyed(QtProperty *property);

protected:
    virtual bool hasValue(const QtProperty *property) const;
    virtual QIcon valueIcon(const QtProperty *property) const;
    virtual QString valueText(const QtProperty *property) const;
    virtual QString displayText(const QtProperty *property) const;
    virtual QLineEdit::EchoMode echoMode(const QtProperty *property) const;
    virtual void initializeProperty(QtProperty *property) = 0;
    virtual void uninitializeProperty(QtProperty *property);
    virtual QtProperty *createProperty();

private:
    friend class QtProperty;

    void propertyInsertedUnder(QtProperty *property, QtProperty *parent, QtProperty *after);
    void propertyRemovedFrom(QtProperty *property, QtProperty *parent);
    void propertyAboutToBeDestroyed(QtProperty *property);

    QList<QtProperty *> m_properties;
};
