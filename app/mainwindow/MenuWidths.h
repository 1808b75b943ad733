#pragma once

#include <array>

class QMenu;

// The drop-down widths of the File menu and the tool column depend on the
// language of the option record: rows for languages 0-1, 2, 3 and 4-9. Other
// languages keep the widths the menus have.
class MenuWidths
{
public:
    using Row = std::array<int, 4>;

    // The row of the language in a table of four rows, or -1 when the widths stay.
    static int rowOf(int language);
    // The language of the option record, read fresh.
    static int currentLanguage();
    // Gives each menu of `menus` the width of `table`'s row for the current
    // language, in column order; missing menus are skipped.
    static void apply(const std::array<Row, 4> &table, const std::array<QMenu *, 4> &menus);
};
