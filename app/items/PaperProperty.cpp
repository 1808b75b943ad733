/*
 * Compares two paper records by tying every field into a tuple, so fields compare in declaration
 * order and doubles compare exactly; a field left out of the tie is ignored by equality.
 */
#include "PaperProperty.h"

#include <tuple>

namespace {

auto fields(const PaperProperty &p)
{
    return std::tie(p.w, p.h, p.colcount, p.colspacing, p.horoffset, p.veroffset, p.moreselect, p.shapeindex,
                    p.rotate, p.zoomfactor, p.version, p.source, p.dpi, p.fontdpi, p.databasefile, p.excelurl,
                    p.excelid, p.excelhash, p.excelpath, p.bgurl, p.background, p.bgcolor, p.backgroundImage,
                    p.printerdpi);
}

} // namespace

bool PaperProperty::operator==(const PaperProperty &other) const
{
    return fields(*this) == fields(other);
}
