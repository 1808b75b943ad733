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

    void undo() override { m_executed = true; }
    void redo() override {}

    // Any change makes the document savable: the save action is enabled.
    static void refreshActionState();
    // The panel, when one is showing, reads the key again from the selection.
    static void refreshPanel(const QString &key);
    // Repaints the whole current scene.
    static void updateScene();
    static GraphicsScene *scene();

protected:
    bool executed() const { return m_executed; }
    void setExecuted() { m_executed = true; }

private:
    bool m_executed = false;
};
