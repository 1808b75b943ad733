/*
 * Maps the option record's language to one of four rows of a width table, then gives up to four
 * menus the positive widths of that row.
 */
#include "MenuWidths.h"

#include "IOManager.h"

#include <QMenu>

int MenuWidths::rowOf(int language)
{
    if (language == 0 || language == 1)
        return 0;
    if (language == 2)
        return 1;
    if (language == 3)
        return 2;
    if (language >= 4 && language <= 9)
        return 3;
    // Languages outside 0 to 9, such as -1 or 10, give -1, and apply then leaves every menu as it
    // is.
    return -1;
}

int MenuWidths::currentLanguage()
{
    return IOManager::instance()->readOptionConfig().language;
}

void MenuWidths::apply(const std::array<Row, 4> &table, const std::array<QMenu *, 4> &menus)
{
    const int row = rowOf(currentLanguage());
    if (row < 0)
        return;
    for (size_t column = 0; column < menus.size(); ++column) {
        // A null menu, or a cell of zero or less, is skipped, so that menu keeps the width it
        // already had.
        if (menus[column] && table[static_cast<size_t>(row)][column] > 0)
            menus[column]->setFixedWidth(table[static_cast<size_t>(row)][column]);
    }
}
