/*
 * Swaps the paper's whole settings record through the main window's widget. Undo applies the
 * before record and marks the command executed. Redo applies the after record only after such an
 * undo, so the push's own redo changes nothing. Without a paper, both steps do nothing.
 */
#include "PaperPropertyUndoCommand.h"

#include "AppWindows.h"
#include "MainWidget.h"
#include "UndoCommandBase.h"

namespace {

void applyPaperProperty(const PaperProperty &property)
{
    // When the main window is not a MainWidget, the record is not applied.
    if (auto *mainWidget = qobject_cast<MainWidget *>(AppWindows::mainWindow()))
        mainWidget->setPaperProperty(property);
}

} // namespace

PaperPropertyUndoCommand::PaperPropertyUndoCommand(PaperItem *paper, const PaperProperty &before,
                                                   const PaperProperty &after)
    : m_paper(paper), m_before(before), m_after(after)
{
    UndoCommandBase::refreshActionState();
}

void PaperPropertyUndoCommand::undo()
{
    if (!m_paper)
        return;
    applyPaperProperty(m_before);
    UndoCommandBase::refreshActionState();
    m_executed = true;
}

void PaperPropertyUndoCommand::redo()
{
    if (!m_executed || !m_paper)
        return;
    applyPaperProperty(m_after);
    UndoCommandBase::refreshActionState();
}
