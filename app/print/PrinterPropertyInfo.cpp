/*
 * Compares two print settings records by tying each one's fields into a tuple of references and
 * comparing the tuples, so records are equal only when every tied field matches; a field added to
 * the struct must be added to the tie too.
 */
#include "PrinterPropertyInfo.h"

#include <tuple>

namespace {

auto fields(const PrinterPropertyInfo &info)
{
    return std::tie(info.devicePath, info.density, info.speed, info.mediumType, info.paperType, info.paperGap,
                    info.direction, info.feedOffset, info.printMode, info.cutter, info.cutterInterval,
                    info.printerPort, info.dpi, info.instruct, info.printerDpi, info.graphicOption);
}

} // namespace

bool PrinterPropertyInfo::operator==(const PrinterPropertyInfo &other) const
{
    return fields(*this) == fields(other);
}
