/*
 * Clamps a paper record into the ranges of PaperLimits: a table of the real-valued fields is
 * walked first, then the column count, and the names of the fields it moved are returned in that
 * order.
 */
#include "PaperLimits.h"

#include "NumberGuard.h"
#include "PaperProperty.h"

#include <algorithm>

namespace {

struct RealRange
{
    const char *name;
    // Pointer to the member this row clamps, so one loop serves every real-valued field.
    double PaperProperty::*field;
    double minimum;
    double maximum;
};

const RealRange kRealRanges[] = {
    {"w", &PaperProperty::w, PaperLimits::kMinSizeMM, PaperLimits::kMaxSizeMM},
    {"h", &PaperProperty::h, PaperLimits::kMinSizeMM, PaperLimits::kMaxSizeMM},
    {"colspacing", &PaperProperty::colspacing, 0.0, PaperLimits::kMaxGapMM},
    // The dialog offers offsets up to its bound; the print layout shifts either
    // way, so documents keep the sign of theirs.
    {"horoffset", &PaperProperty::horoffset, -PaperLimits::kMaxOffsetMM, PaperLimits::kMaxOffsetMM},
    {"veroffset", &PaperProperty::veroffset, -PaperLimits::kMaxOffsetMM, PaperLimits::kMaxOffsetMM},
};

} // namespace

QStringList PaperLimits::clamp(PaperProperty &record)
{
    QStringList changed;
    for (const RealRange &range : kRealRanges) {
        double &value = record.*range.field;
        // A NaN compares unequal to everything, so such an input is always reported. E.g. w = 600
        // becomes 500 and "w" is listed, and colcount 0 becomes 1.
        const double kept = std::clamp(NumberGuard::finite(value), range.minimum, range.maximum);
        if (kept != value)
            changed << QLatin1String(range.name);
        value = kept;
    }
    const int columns = std::clamp(record.colcount, kMinColumns, kMaxColumns);
    if (columns != record.colcount)
        changed << QStringLiteral("colcount");
    record.colcount = columns;
    return changed;
}
