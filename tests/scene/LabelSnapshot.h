#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class PaperItem;
class QGraphicsItem;

// Everything an undo step may change on a label, read item by item below the
// paper: parent, position, size, rotation, stacking, flags, a line's start and
// angle, and the values of the named properties. Numbers are rounded to a
// millionth, so equal states compare equal after any exact round trip.
struct LabelSnapshot
{
    static LabelSnapshot of(const PaperItem *paper, const QStringList &keys = {});

    QStringList lines;
    bool operator==(const LabelSnapshot &other) const { return lines == other.lines; }
    bool operator!=(const LabelSnapshot &other) const { return !(*this == other); }
    QString toString() const { return lines.join('\n'); }
    // The first line that differs, both ways; empty when equal.
    QByteArray difference(const LabelSnapshot &expected) const;
};

char *toString(const LabelSnapshot &snapshot);
