/*
 * Builds item cursors from the program's cursor pictures, turned and mirrored, and keeps each
 * built cursor in a process-lifetime cache keyed by picture index, angle and mirroring; a missing
 * picture gives a standard Qt cursor.
 */
#include "ItemCursor.h"

#include "ImageHelper.h"

#include <QHash>
#include <QPixmap>
#include <QTransform>
#include <cmath>

namespace {

Qt::CursorShape fallbackShape(int index)
{
    switch (index) {
    case ItemCursor::BDiag:
        return Qt::SizeBDiagCursor;
    // The free diagonal shares the forward diagonal's standard cursor; Move and unknown indexes
    // fall to the size-all cursor.
    case ItemCursor::FDiag:
    case ItemCursor::FreedomDiag:
        return Qt::SizeFDiagCursor;
    case ItemCursor::Hor:
        return Qt::SizeHorCursor;
    case ItemCursor::Ver:
        return Qt::SizeVerCursor;
    case ItemCursor::Lock:
        return Qt::ForbiddenCursor;
    case ItemCursor::InsideVer:
        return Qt::SplitVCursor;
    case ItemCursor::InsideHor:
        return Qt::SplitHCursor;
    default:
        return Qt::SizeAllCursor;
    }
}

QCursor makeCursor(int index, double degrees, bool mirror)
{
    QPixmap pixmap(ImageHelper::instance()->cursorPath(index));
    if (pixmap.isNull())
        return QCursor(fallbackShape(index));
    if (degrees != 0)
        pixmap = pixmap.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    // The turn is applied before the horizontal mirror.
    if (mirror)
        pixmap = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
    return QCursor(pixmap);
}

} // namespace

namespace ItemCursor {

// Hover moves ask for the same few turned pictures over and over. The cache is
// never freed: cursors must not outlive the application object's teardown.
QCursor picture(int index, double degrees, bool mirror)
{
    static auto *cache = new QHash<QString, QCursor>;
    // The angle is reduced with fmod, so 450 and 90 share an entry; fmod keeps the sign, so -90
    // and 270 do not.
    const QString key = QStringLiteral("%1/%2/%3").arg(index).arg(std::fmod(degrees, 360.0)).arg(mirror);
    auto found = cache->constFind(key);
    if (found == cache->constEnd())
        found = cache->insert(key, makeCursor(index, degrees, mirror));
    return *found;
}

} // namespace ItemCursor
