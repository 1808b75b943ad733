/*
 * The saved record of a rich text item: common fields, rotation and HTML.
 */
#pragma once

#include "ItemCommonProperty.h"

#include <QString>

struct RichTextItemProperty : ItemCommonProperty
{
    RichTextItemProperty() : ItemCommonProperty(9) {}

    int rotate = 0;
    QString richtext;
};
