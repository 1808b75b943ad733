#include "LineRecordReader.h"

#include "CommonHelpers.h"
#include "DocumentValue.h"
#include "ItemRecordHead.h"
#include "UnitConversion.h"

#include <utility>

namespace {

// Below this a side counts as empty.
constexpr double kEmptySide = 0.0001;

// The iOS app stores a line as the box of its stroke; its start lies on the
// middle of that box, half its height in from the edge the rotation faces.
void centreIosLine(LineItemProperty &record)
{
    const double half = record.h / 2;
    switch (record.rotate) {
    case 0:
        record.t += half;
        break;
    case 90:
        record.l -= half;
        break;
    case 180:
        record.t -= half;
        break;
    case 270:
        record.l += half;
        break;
    default:
        break;
    }
    record.h = 0;
}

void takeLineFromRectangle(LineItemProperty &record, int rotate)
{
    record.lineStartX = record.l;
    record.lineStartY = record.t;
    record.lineLength = record.w;
    record.lineAngle = 360 - rotate;
}

void takeLineFromAttributes(LineItemProperty &record, const QDomElement &element, double dpi)
{
    auto pixels = [&](const char *name) {
        return UnitConversion::itemMMToPixel(DocumentValue::lengthOf(element, QLatin1String(name)), dpi);
    };
    record.lineStartX = pixels("linestartx");
    record.lineStartY = pixels("linestarty");
    record.lineLength = pixels("linelength");
    record.lineAngle = 360 - DocumentValue::realOf(element, QStringLiteral("linedegree"));
}

} // namespace

LineItemProperty LineRecordReader::createLineProperty(const QDomElement &element, const QString &version,
                                                      const QString &source, double dpi)
{
    LineItemProperty record;
    ItemRecordHead::read(element, version, source, dpi).applyTo(record);
    const int rotate = record.rotate;
    if (source == QLatin1String("ios"))
        centreIosLine(record);
    record.linetype = DocumentValue::intOf(element, QStringLiteral("linetype"));
    record.linewidth = DocumentValue::strokeWidthOf(element, QStringLiteral("linewidth"), record.linewidth);
    if (rotate == 0 && record.w <= kEmptySide && record.h > kEmptySide)
        std::swap(record.w, record.h);
    if (compareVersion(version, QStringLiteral("3.2.3")) < 0)
        takeLineFromRectangle(record, rotate);
    else
        takeLineFromAttributes(record, element, dpi);
    // A line's direction lives in its angle alone.
    record.rotate = 0;
    return record;
}
