#pragma once

#include "PanelEditorHost.h"
#include "PanelEditorLink.h"
#include "QtAbstractEditorFactory.h"

#include <QString>
#include <type_traits>

// The editor factory of one panel editor kind over its value manager. An
// editor is built with the factory's caption (when it takes one), seeded with
// the property's value before it is connected, so nothing it emits while it
// is seeded reaches anybody; the factory deletes the editors it still lists.
// A pair is one line: derive, add Q_OBJECT and, when the editor takes a
// caption, override caption() with a tr() text.
template <class Editor, class Manager>
class PanelEditorFactory : public QtAbstractEditorFactory<Manager>, private PanelEditorHost
{
public:
    explicit PanelEditorFactory(QObject *parent = nullptr) : QtAbstractEditorFactory<Manager>(parent), m_link(this) {}
    ~PanelEditorFactory() override { m_link.deleteEditors(); }

    using QtAbstractEditorFactory<Manager>::createEditor;

    QList<QWidget *> editors(QtProperty *property) const { return m_link.editors(property); }

protected:
    virtual QString caption() const { return QString(); }

    void connectPropertyManager(Manager *manager) override
    {
        QObject::connect(manager, SIGNAL(valueChanged(QtProperty *, QVariant)), &m_link,
                         SLOT(slotPropertyChanged(QtProperty *, QVariant)));
    }

    void disconnectPropertyManager(Manager *manager) override
    {
        QObject::disconnect(manager, SIGNAL(valueChanged(QtProperty *, QVariant)), &m_link,
                            SLOT(slotPropertyChanged(QtProperty *, QVariant)));
    }

    QWidget *createEditor(Manager *manager, QtProperty *property, QWidget *parent) override
    {
        Editor *editor = makeEditor(parent);
        m_link.addEditor(property, editor);
        editor->setValue(manager->value(property));
        m_link.connectEditor(editor);
        return editor;
    }

private:
    Editor *makeEditor(QWidget *parent) const
    {
        if constexpr (std::is_constructible_v<Editor, QString, QWidget *>)
            return new Editor(caption(), parent);
        else
            return new Editor(parent);
    }

    void showValue(QWidget *editor, const QVariant &value) override { static_cast<Editor *>(editor)->setValue(value); }

    void editValue(QtProperty *property, const QVariant &value) override
    {
        if (Manager *manager = this->propertyManager(property))
            manager->setValue(property, value);
    }

    PanelEditorLink m_link;
};
