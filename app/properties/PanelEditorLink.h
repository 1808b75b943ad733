#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QVariant>

class PanelEditorHost;
class QtProperty;
class QWidget;

// The editors one factory made, by property, and the three slots that keep
// them and the managers in step: a stored change goes to every editor of the
// property with its signals blocked, an edit goes to the manager, and a
// destroyed editor leaves both lists.
class PanelEditorLink : public QObject
{
    Q_OBJECT

public:
    explicit PanelEditorLink(PanelEditorHost *host);
    ~PanelEditorLink() override;

    // Lists a new editor; connectEditor follows once it has been seeded.
    void addEditor(QtProperty *property, QWidget *editor);
    void connectEditor(QWidget *editor);
    QList<QWidget *> editors(QtProperty *property) const { return m_editorsOfProperty.value(property); }
    // Deletes every listed editor; the factory's destructor calls it.
    void deleteEditors();

private slots:
    void slotPropertyChanged(QtProperty *property, const QVariant &value);
    void slotSetValue(const QVariant &value);
    void slotEditorDestroyed(QObject *object);

private:
    PanelEditorHost *m_host;
    QMap<QtProperty *, QList<QWidget *>> m_editorsOfProperty;
    QMap<const QObject *, QtProperty *> m_propertyOfEditor;
};
