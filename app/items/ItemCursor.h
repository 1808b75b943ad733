#pragma once

#include <QCursor>

// The cursors of the label items: the program's cursor pictures, turned and
// mirrored as the item lies in the view, with a standard cursor standing in
// where a picture is missing.
namespace ItemCursor {

// Cursor picture indexes of the program's cursor table.
enum Picture
{
    Move = 11,
    BDiag = 14,
    FDiag = 15,
    Hor = 16,
    Ver = 17,
    Lock = 18,
    FreedomDiag = 19,
    InsideVer = 20,
    InsideHor = 21
};

QCursor picture(int index, double degrees = 0, bool mirror = false);

} // namespace ItemCursor
