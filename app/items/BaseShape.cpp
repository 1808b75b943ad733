/*
 * Changes the fill pattern and emits patternChanged only when the value differs.
 */
#include "BaseShape.h"

BaseShape::BaseShape(QGraphicsItem *parent) : BaseGraph(parent) {}

void BaseShape::setPattern(int pattern)
{
    if (m_pattern == pattern)
        return;
    m_pattern = pattern;
    emit patternChanged(pattern);
}
