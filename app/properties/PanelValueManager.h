#pragma once

#include "QtAbstractPropertyManager.h"

#include <QMap>
#include <QVariant>

// The value manager every panel editor kind derives from: one QVariant (a
// panel value record) per property. A value equal to the stored one changes
// nothing and announces nothing; the records compare field by field.
class PanelValueManager : public QtAbstractPropertyManager
{
    Q_OBJECT

public:
    explicit PanelValueManager(QObject *parent = nullptr);
    ~PanelValueManager() override;

    // Invalid for a property the manager does not hold.
    QVariant value(const QtProperty *property) const;

public slots:
    void setValue(QtProperty *property, const QVariant &value);

signals:
    void valueChanged(QtProperty *property, const QVariant &value);

protected:
    void initializeProperty(QtProperty *property) override;
    void uninitializeProperty(QtProperty *property) override;

private:
    QMap<const QtProperty *, QVariant> m_values;
};
