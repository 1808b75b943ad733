#include "LinePropertyValueUndoCommand.h"

#include "GraphicsScene.h"
#include "ItemManager.h"
#include "LineItem.h"

LinePropertyValueUndoCommand::LinePropertyValueUndoCommand(LineItem *line, const LineItemProperty &before,
                                                           const LineItemProperty &after)
    : m_line(line), m_before(before), m_after(after)
{
}

void LinePropertyValueUndoCommand::undo()
{
    apply(m_before);
}

void LinePropertyValueUndoCommand::redo()
{
    apply(m_after);
}

void LinePropertyValueUndoCommand::apply(const LineItemProperty &record)
{
    GraphicsScene *scene = GraphicsScene::currentScene();
    if (!scene)
        return;
    m_line->setLineProperty(record);
    for (const char *key : {"rect", "lineAngle", "lineLength"})
        ItemManager::getInstance()->refreshPanelValue(QLatin1String(key));
    scene->update();
}
