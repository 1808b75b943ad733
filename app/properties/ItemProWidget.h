#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QGraphicsItem;

// The property panel. It emits one typed signal per edit, with the property key
// as Latin-1 text; the current scene relays the first seven to the items and the
// last one to the main window.
class ItemProWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ItemProWidget(QWidget *parent = nullptr);

    // Re-reads one key from the first selected item of the current scene.
    // "rect" stands for the item's position and size together.
    void updatePropertyValue(const QString &key, bool enabled);

    // Shows the properties of a new selection.
    void showItemsProperty(const QList<QGraphicsItem *> &items);
    QList<QGraphicsItem *> shownItems() const { return m_shownItems; }

    QVariant shownValue(const QString &key) const { return m_shownValues.value(key); }
    bool isValueEnabled(const QString &key) const { return m_enabled.value(key, true); }
    // Every key re-read so far, in order.
    QStringList rereadKeys() const { return m_rereadKeys; }

signals:
    void boolValueChanged(const char *key, bool value);
    void intValueChanged(const char *key, int value);
    void doubleValueChanged(const char *key, double value);
    void stringValueChanged(const char *key, const QString &value);
    void boolListValueChanged(const char *key, QList<bool> value);
    void intListValueChanged(const char *key, QList<int> value);
    void stringListValueChanged(const char *key, QStringList value);
    void customValueChanged(const char *key, const QVariant &value);

private:
    QList<QGraphicsItem *> m_shownItems;
    QHash<QString, QVariant> m_shownValues;
    QHash<QString, bool> m_enabled;
    QStringList m_rereadKeys;
};
