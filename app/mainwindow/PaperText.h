#pragma once

#include "GraphicsScene.h"
#include "PaperItem.h"

#include <QObject>
#include <QString>

// A text property of a label's paper; "" without a paper.
inline QString paperText(const QObject *paper, const char *key)
{
    return paper ? paper->property(key).toString() : QString();
}

// The paper of a label's scene; null without a scene.
inline PaperItem *paperOf(const GraphicsScene *scene)
{
    return scene ? scene->getPaperItem() : nullptr;
}
