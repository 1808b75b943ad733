/*
 * Turns a paper's items into one text line each, so that undo tests can compare two label states
 * and print the first line that differs. of() indexes the paper's child items in order and writes
 * a header line for the paper. It then writes a line per item with its address, kind, parent
 * index, position, size, rotation, stacking and flags, followed by a line's start and angle, a
 * table's cells and any of the named properties the item has. Items are identified by their
 * address, so a snapshot matches only one taken of the very same item objects: an undo that
 * rebuilt an item as a new object would show up as a difference.
 */
#include "LabelSnapshot.h"

#include "FontBIUSStruct.h"
#include "KeyPromptStruct.h"
#include "LineItem.h"
#include "PaperItem.h"
#include "TableItem.h"
#include "TextDataStruct.h"

#include <QGraphicsItem>
#include <QHash>
#include <QRectF>
#include <QtTest>

namespace {

QString number(double value)
{
    // For example, 1.23456789 becomes round(1234567.89) / 1e6, which is 1.234568, printed as
    // "1.234568".
    return QString::number(std::round(value * 1e6) / 1e6, 'f', 6);
}

QString variantText(const QVariant &value)
{
    // Int lists are joined with commas (1 and 2 give "1,2"), string lists with "|", and doubles
    // are rounded as above; anything else falls back to QVariant::toString.
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        QStringList parts;
        for (int v : value.value<QList<int>>())
            parts << QString::number(v);
        return parts.join(',');
    }
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join('|');
    if (value.userType() == QMetaType::Double)
        return number(value.toDouble());
    return value.toString();
}

QString cellsText(const TableItem *table)
{
    QStringList cells;
    // Cells go row by row and are joined with ";". A 60 × 30 cell at 0,0 spanning 1 × 1 with the
    // text "A" reads "0.000000,0.000000,60.000000,30.000000/1x1 A".
    for (const auto &row : table->cells())
        for (const TableCellProperty &cell : row)
            cells << QStringLiteral("%1,%2,%3,%4/%5x%6 %7")
                         .arg(number(cell.x), number(cell.y), number(cell.itemScaleWidth),
                              number(cell.itemScaleHeight))
                         .arg(cell.crossRows)
                         .arg(cell.crossColumns)
                         .arg(cell.textProperty.textlist.join('|'));
    return cells.join(';');
}

} // namespace

LabelSnapshot LabelSnapshot::of(const PaperItem *paper, const QStringList &keys)
{
    // Each item's position in the child list, used to name its parent by index.
    QHash<const QGraphicsItem *, int> index;
    const QList<QGraphicsItem *> items = paper->getAllChildItems();
    for (int i = 0; i < items.size(); ++i)
        index.insert(items.at(i), i);
    LabelSnapshot snapshot;
    snapshot.lines << QStringLiteral("paper %1 x %2 rotate %3 colcount %4 shape %5")
                          .arg(number(paper->w()), number(paper->h()))
                          .arg(paper->rotate())
                          .arg(paper->colcount())
                          .arg(paper->shapeindex());
    for (const QGraphicsItem *item : items) {
        const QGraphicsObject *object = item->toGraphicsObject();
        QString line = QStringLiteral("%1 kind %2 parent %3 pos %4,%5 size %6x%7 rot %8 z %9 flags %10")
                           .arg(quintptr(item), 0, 16)
                           .arg(object->property("itemtype").toInt())
                           .arg(item->parentItem() == paper ? -1 : index.value(item->parentItem(), -2))
                           .arg(number(item->x()), number(item->y()))
                           .arg(number(object->property("w").toDouble()), number(object->property("h").toDouble()))
                           .arg(number(item->rotation()), number(item->zValue()))
                           .arg(int(item->flags()));
        if (const auto *lineItem = qobject_cast<const LineItem *>(object))
            line += QStringLiteral(" start %1,%2 angle %3")
                        .arg(number(lineItem->lineStartX()), number(lineItem->lineStartY()),
                             number(lineItem->lineAngle()));
        if (const auto *table = qobject_cast<const TableItem *>(object))
            line += QStringLiteral(" cells ") + cellsText(table);
        // A key is written only when the item has that property, so a key that one kind of item
        // lacks is skipped without a mark.
        for (const QString &key : keys) {
            const QVariant value = object->property(key.toLatin1().constData());
            if (value.isValid())
                line += QStringLiteral(" %1=%2").arg(key, variantText(value));
        }
        snapshot.lines << line;
    }
    return snapshot;
}

QByteArray LabelSnapshot::difference(const LabelSnapshot &expected) const
{
    // The loop runs over the longer list, and QStringList::value gives an empty string past the
    // end, so a missing or extra line shows up against an empty one. Only the first difference is
    // returned.
    for (int i = 0; i < std::max(lines.size(), expected.lines.size()); ++i)
        if (lines.value(i) != expected.lines.value(i))
            return ("line " + QString::number(i) + "\n  actual:   " + lines.value(i) + "\n  expected: " +
                    expected.lines.value(i))
                .toUtf8();
    return QByteArray();
}

char *toString(const LabelSnapshot &snapshot)
{
    // Lets QCOMPARE print snapshots on failure; QTest::toString returns a heap copy that the test
    // framework frees.
    return QTest::toString(snapshot.toString());
}
