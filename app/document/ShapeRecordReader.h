#pragma once

#include "EllipseItemProperty.h"
#include "RectItemProperty.h"
#include "TriangleItemProperty.h"

#include <QDomElement>
#include <QString>

// Records of the outlined shapes: rectangle, ellipse and triangle.
class ShapeRecordReader
{
public:
    // Documents before 3.0.1 kept the corner as a roundness out of 99 of half
    // the width; it becomes roundness × width in pixels × 0.5 / 99.
    static RectItemProperty createRectProperty(const QDomElement &element, const QString &version,
                                               const QString &source, double dpi);
    static EllipseItemProperty createEllipseProperty(const QDomElement &element, const QString &version,
                                                     const QString &source, double dpi);
    static TriangleItemProperty createTriangleProperty(const QDomElement &element, const QString &version,
                                                       const QString &source, double dpi);
};
