#pragma once

#include <QUndoCommand>

// Base of the designer's commands. An edit changes the items first and then
// pushes its command, so the redo that the push runs must change nothing:
// "executed" turns true at the first undo, and only then does redo act.
class UndoCommandBase : public QUndoCommand
{
public:
    UndoCommandBase() = default;

    void undo() override { m_executed = true; }
    void redo() override {}

protected:
    bool executed() const { return m_executed; }
    void setExecuted() { m_executed = true; }

private:
    bool m_executed = false;
};
