#pragma once

#include "LineItemProperty.h"
#include "UndoCommandBase.h"

class LineItem;

// A drag of a line's end: the line's whole record before and after. Both undo
// and redo apply a record, the redo run by the push included (it changes
// nothing but brings the position back onto the start point).
class LinePropertyValueUndoCommand : public UndoCommandBase
{
public:
    LinePropertyValueUndoCommand(LineItem *line, const LineItemProperty &before,
                                 const LineItemProperty &after);

    void undoChange() override;
    void redoChange() override;

private:
    void apply(const LineItemProperty &record);

    LineItem *m_line;
    LineItemProperty m_before;
    LineItemProperty m_after;
};
