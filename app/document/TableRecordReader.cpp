/*
 * Builds a table record from a drawobj element. The shared item head supplies the type, geometry,
 * lock, rotation and stacking order, copied field by field. The element then gives the line width
 * and the row and column counts, and TableFormData turns a JSON attribute into the cells.
 */
#include "TableRecordReader.h"

#include "DocumentValue.h"
#include "ItemRecordHead.h"
#include "TableFormData.h"

TableItemProperty TableRecordReader::createTableProperty(const QDomElement &element, const QString &version,
                                                         const QString &source, double dpi)
{
    const ItemRecordHead head = ItemRecordHead::read(element, version, source, dpi);
    TableItemProperty record;
    // The table record names its position x and y.
    record.itemtype = head.itemtype;
    // The head's rect supplies all four of x, y, w and h.
    record.x = head.rect.x();
    record.y = head.rect.y();
    record.w = head.rect.width();
    record.h = head.rect.height();
    record.lock = head.lock;
    record.rotateposition = head.rotateposition;
    record.zvalue = head.zvalue;
    record.rotate = head.rotate;
    record.tablelinewidth =
        DocumentValue::lengthOf(element, QStringLiteral("tablelinewidth"), record.tablelinewidth);
    record.row = DocumentValue::intOf(element, QStringLiteral("row"));
    record.column = DocumentValue::intOf(element, QStringLiteral("column"));
    // The cells are built from the JSON text, with the source and dpi passed along as well.
    record.cells =
        TableFormData::read(DocumentValue::textOf(element, QStringLiteral("formDataJson")), source, dpi);
    return record;
}
