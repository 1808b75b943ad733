#pragma once

#include <QUndoCommand>

class PaperItem;

// The quarter turn of the paper, 0 or 90 degrees before and after.
class PaperRotateUndoCommand : public QUndoCommand
{
public:
    PaperRotateUndoCommand(PaperItem *paper, int before, int after);

    void undo() override;
    void redo() override;

private:
    bool m_executed = false;
    PaperItem *m_paper;
    int m_before;
    int m_after;
};
