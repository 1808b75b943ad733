#pragma once

#include "LineItemProperty.h"

#include <QDomElement>
#include <QString>

// The line record: its start, angle and length. Documents before 3.2.3 carry
// the line as a rotated rectangle; newer ones store the start, the length and
// the angle themselves. Lines from the iOS app come half a stroke box too low,
// and some old vertical lines were saved as a zero-wide, tall rectangle.
class LineRecordReader
{
public:
    static LineItemProperty createLineProperty(const QDomElement &element, const QString &version,
                                               const QString &source, double dpi);
};
