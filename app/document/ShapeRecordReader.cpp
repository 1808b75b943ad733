/*
 * Reads the three outlined shapes from a drawobj element. A shared template fills the common head
 * through ItemRecordHead, then the line type, line width and pattern. The rectangle alone adds a
 * corner radius, which is converted for older documents. Each create function is a thin call into
 * the template with its own record type.
 */
#include "ShapeRecordReader.h"

#include "CommonHelpers.h"
#include "DocumentValue.h"
#include "ItemRecordHead.h"

namespace {

// Outline and fill, which the three shapes store alike.
template <class Record>
Record readOutlinedShape(const QDomElement &element, const QString &version, const QString &source,
                         double dpi)
{
    Record record;
    ItemRecordHead::read(element, version, source, dpi).applyTo(record);
    record.linetype = DocumentValue::intOf(element, QStringLiteral("linetype"));
    // The record's own default width goes in as the fallback value.
    record.linewidth = DocumentValue::strokeWidthOf(element, QStringLiteral("linewidth"), record.linewidth);
    record.pattern = DocumentValue::intOf(element, QStringLiteral("pattern"));
    return record;
}

} // namespace

RectItemProperty ShapeRecordReader::createRectProperty(const QDomElement &element, const QString &version,
                                                       const QString &source, double dpi)
{
    auto record = readOutlinedShape<RectItemProperty>(element, version, source, dpi);
    // record.w is already set by the head, which the radius conversion below relies on.
    record.radius = DocumentValue::lengthOf(element, QStringLiteral("radius"));
    // A negative compareVersion result means an older document. A radius of 50 on a 198-pixel-wide
    // rectangle gives 50 × 198 × 0.5 / 99 = 50.
    if (compareVersion(version, QStringLiteral("3.0.1")) < 0)
        record.radius = record.radius * record.w * 0.5 / 99;
    return record;
}

EllipseItemProperty ShapeRecordReader::createEllipseProperty(const QDomElement &element,
                                                             const QString &version, const QString &source,
                                                             double dpi)
{
    return readOutlinedShape<EllipseItemProperty>(element, version, source, dpi);
}

TriangleItemProperty ShapeRecordReader::createTriangleProperty(const QDomElement &element,
                                                               const QString &version, const QString &source,
                                                               double dpi)
{
    return readOutlinedShape<TriangleItemProperty>(element, version, source, dpi);
}
