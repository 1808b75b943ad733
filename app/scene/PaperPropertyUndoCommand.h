#pragma once

#include "PaperProperty.h"

#include <QUndoCommand>

class PaperItem;

// A change of the label's paper settings: the whole record before and after,
// applied again as a whole by the main window.
class PaperPropertyUndoCommand : public QUndoCommand
{
public:
    PaperPropertyUndoCommand(PaperItem *paper, const PaperProperty &before, const PaperProperty &after);

    void undo() override;
    void redo() override;

private:
    bool m_executed = false;
    PaperItem *m_paper;
    PaperProperty m_before;
    PaperProperty m_after;
};
