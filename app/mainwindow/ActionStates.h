#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QVariant>

class MainWidget;
class QGraphicsItem;

// The enable states of the window's actions: the state of no document, of a
// document, of the selection, of undo, redo and paste, each handed to the
// action enabler, and the last state given to each action id.
class ActionStates : public QObject
{
    Q_OBJECT

public:
    explicit ActionStates(MainWidget *window);

    void setActionStateChanged(const QMap<int, QVariant> &map);
    void setNoDocumentActionState();
    void updateDocumentActionState(bool modified);
    void updateSelectionActionState(const QList<QGraphicsItem *> &selected);
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void clipboardDataChanged();
    QVariant actionState(int actionId) const { return m_actionStates.value(actionId); }

private:
    MainWidget *m_window;
    QMap<int, QVariant> m_actionStates;
};
