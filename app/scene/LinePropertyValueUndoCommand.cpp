/*
 * Replays a line's whole record on undo and redo: each step hands one record to the line,
 * refreshes the rect, angle and length entries of the panel and the action state, then updates the
 * scene, and does nothing while the command has no scene.
 */
#include "LinePropertyValueUndoCommand.h"

#include "GraphicsScene.h"
#include "LineItem.h"

LinePropertyValueUndoCommand::LinePropertyValueUndoCommand(LineItem *line, const LineItemProperty &before,
                                                           const LineItemProperty &after)
    : m_line(line), m_before(before), m_after(after)
{
    refreshActionState();
}

void LinePropertyValueUndoCommand::undoChange()
{
    if (!scene())
        return;
    apply(m_before);
    setExecuted();
}

// There is no executed check here, so the redo run by the push applies the after record at once.
void LinePropertyValueUndoCommand::redoChange()
{
    apply(m_after);
}

void LinePropertyValueUndoCommand::apply(const LineItemProperty &record)
{
    if (!scene())
        return;
    m_line->setLineProperty(record);
    for (const char *key : {"rect", "lineAngle", "lineLength"})
        refreshPanel(QLatin1String(key));
    refreshActionState();
    updateScene();
}
