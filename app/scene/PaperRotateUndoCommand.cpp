/*
 * Applies a paper's quarter turn through the main window's widget. Undo sets the before angle and
 * marks the command executed. Redo sets the after angle only after an undo, so the push's own redo
 * leaves the paper as it is, though it still refreshes the action state.
 */
#include "PaperRotateUndoCommand.h"

#include "AppWindows.h"
#include "MainWidget.h"
#include "UndoCommandBase.h"

namespace {

void applyPaperRotate(PaperItem *paper, int degrees)
{
    if (auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow()))
        mainWidget->setPaperRotate(paper, degrees);
}

} // namespace

PaperRotateUndoCommand::PaperRotateUndoCommand(PaperItem *paper, int before, int after)
    : m_paper(paper), m_before(before), m_after(after)
{
    UndoCommandBase::refreshActionState();
}

void PaperRotateUndoCommand::undo()
{
    if (!m_paper)
        return;
    applyPaperRotate(m_paper, m_before);
    UndoCommandBase::refreshActionState();
    m_executed = true;
}

void PaperRotateUndoCommand::redo()
{
    if (m_executed && m_paper)
        applyPaperRotate(m_paper, m_after);
    UndoCommandBase::refreshActionState();
}
