#pragma once

#include <QUndoCommand>

class GraphicsScene;
class QString;

// Base of the designer's commands. An edit changes the items first and then
// pushes its command, so the redo that the push runs must change nothing:
// "executed" turns true at the first undo, and only then does redo act.
// Every command works on the scene of the document in front.
class UndoCommandBase : public QUndoCommand
{
public:
    UndoCommandBase() = default;

    // Each runs as one action: whatever the command does to many items, the
    // selection and the panel follow it once, after it.
    void undo() final;
    void redo() final;

    // Any change makes the document savable: the save action is enabled.
    static void refreshActionState();
    // The panel, when one is showing, reads the key again from the selection.
    static void refreshPanel(const QString &key);
    // Repaints the whole current scene.
    static void updateScene();
    static GraphicsScene *scene();

protected:
    // The command's own change back and forth.
    virtual void undoChange() { m_executed = true; }
    virtual void redoChange() {}
    bool executed() const { return m_executed; }
    void setExecuted() { m_executed = true; }

private:
    bool m_executed = false;
};
