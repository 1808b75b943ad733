/*
 * Keeps one factory's editors and their properties in two maps. A manager change reaches the
 * editors through slotPropertyChanged, an editor edit reaches the host through slotSetValue, and a
 * destroyed editor is removed from both maps.
 */
#include "PanelEditorLink.h"

#include "PanelEditorHost.h"

#include <QWidget>

PanelEditorLink::PanelEditorLink(PanelEditorHost *host) : m_host(host) {}

PanelEditorLink::~PanelEditorLink()
{
    deleteEditors();
}

void PanelEditorLink::addEditor(QtProperty *property, QWidget *editor)
{
    m_editorsOfProperty[property].append(editor);
    m_propertyOfEditor.insert(editor, property);
}

void PanelEditorLink::connectEditor(QWidget *editor)
{
    connect(editor, SIGNAL(valueChanged(QVariant)), this, SLOT(slotSetValue(QVariant)));
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
}

void PanelEditorLink::deleteEditors()
{
    // The keys are copied and both maps cleared, and each editor is disconnected before it is
    // deleted, so its destroyed signal cannot reach slotEditorDestroyed.
    const QList<const QObject *> editors = m_propertyOfEditor.keys();
    m_propertyOfEditor.clear();
    m_editorsOfProperty.clear();
    for (const QObject *editor : editors) {
        disconnect(editor, nullptr, this, nullptr);
        delete editor;
    }
}

void PanelEditorLink::slotPropertyChanged(QtProperty *property, const QVariant &value)
{
    const QList<QWidget *> editors = m_editorsOfProperty.value(property);
    for (QWidget *editor : editors) {
        // Blocking signals stops the editor's setValue from emitting valueChanged back into
        // slotSetValue and the manager. The earlier blocked state is restored afterwards.
        const bool wasBlocked = editor->blockSignals(true);
        m_host->showValue(editor, value);
        editor->blockSignals(wasBlocked);
    }
}

void PanelEditorLink::slotSetValue(const QVariant &value)
{
    // A sender that is not a listed editor gives null, and its edit is dropped.
    QtProperty *property = m_propertyOfEditor.value(sender(), nullptr);
    if (property)
        m_host->editValue(property, value);
}

void PanelEditorLink::slotEditorDestroyed(QObject *object)
{
    QtProperty *property = m_propertyOfEditor.take(object);
    if (!property)
        return;
    QList<QWidget *> &editors = m_editorsOfProperty[property];
    // Walking backwards removes every occurrence without skipping entries as indices shift.
    for (int i = editors.size() - 1; i >= 0; --i) {
        if (static_cast<QObject *>(editors.at(i)) == object)
            editors.removeAt(i);
    }
    // The property's entry goes once it has no editors left.
    if (editors.isEmpty())
        m_editorsOfProperty.remove(property);
}
