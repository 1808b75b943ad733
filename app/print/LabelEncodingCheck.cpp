#include "LabelEncodingCheck.h"

#include "BarcodeItem.h"
#include "BarcodeTypeManager.h"
#include "PaperItem.h"
#include "PrintRender.h"
#include "QRCodeItem.h"

#include <QSet>

#include <algorithm>

namespace {

struct CodeItem
{
    BaseTextBarcode *item = nullptr;
    int number = 0;        // its place among the label's items, from 1
    bool variable = false; // data or serial segments: it changes per label
};

QString contentError(const BaseTextBarcode *item)
{
    if (const auto *barcode = dynamic_cast<const BarcodeItem *>(item))
        return barcode->contentError();
    if (const auto *code = dynamic_cast<const QRCodeItem *>(item))
        return code->contentError();
    return QString();
}

QString symbologyName(const BaseTextBarcode *item)
{
    int id = 0;
    if (const auto *barcode = dynamic_cast<const BarcodeItem *>(item))
        id = barcode->barcodetype();
    else if (const auto *code = dynamic_cast<const QRCodeItem *>(item))
        id = code->qrcodetype();
    return BarcodeTypeManager::getInstance().getTypeName(id);
}

QList<CodeItem> codeItemsOf(PaperItem *paper)
{
    QList<CodeItem> items;
    const QList<QGraphicsItem *> all = paper->getAllChildItems();
    for (int i = 0; i < all.size(); ++i) {
        auto *item = dynamic_cast<BaseTextBarcode *>(all[i]);
        if (!dynamic_cast<BarcodeItem *>(item) && !dynamic_cast<QRCodeItem *>(item))
            continue;
        const QList<int> kinds = item->property("datasourcelist").value<QList<int>>();
        const bool variable =
            kinds.contains(PrintRender::ColumnSource) || kinds.contains(PrintRender::SerialSource);
        items.append({item, i + 1, variable});
    }
    return items;
}

bool hasSerial(const QList<CodeItem> &items)
{
    return std::any_of(items.begin(), items.end(), [](const CodeItem &code) {
        return code.item->property("datasourcelist").value<QList<int>>().contains(PrintRender::SerialSource);
    });
}

} // namespace

QString LabelEncodingCheck::firstRefusal(PaperItem *paper, const QMap<QString, QStringList> &columns,
                                         const std::function<int(int)> &recordOf, int labelCount, bool hasData)
{
    if (!paper)
        return QString();
    const QList<CodeItem> items = codeItemsOf(paper);
    if (items.isEmpty())
        return QString();
    const bool anyVariable = std::any_of(items.begin(), items.end(), [](const CodeItem &code) { return code.variable; });
    // Without serials a record reads the same on every label that shows it.
    const bool perLabel = hasSerial(items);
    // Only the codes are filled: texts would lay themselves out for nothing.
    QList<QGraphicsItem *> codes;
    for (const CodeItem &code : items)
        codes.append(code.item);
    QSet<int> checkedRecords;
    const int labels = std::max(1, labelCount);
    for (int label = 1; label <= labels; ++label) {
        if (label > 1 && !anyVariable)
            break;
        const int record = recordOf(label);
        if (!perLabel && checkedRecords.contains(record))
            continue;
        checkedRecords.insert(record);
        PrintRender::fillItems(codes, columns, record, label, labels);
        for (const CodeItem &code : items) {
            if (label > 1 && !code.variable)
                continue;
            const QString error = contentError(code.item);
            if (error.isEmpty())
                continue;
            const QString where = hasData ? tr("Record %1").arg(record + 1) : tr("Label %1").arg(label);
            return tr("%1, item %2 (%3): \"%4\" cannot be encoded. %5")
                .arg(where)
                .arg(code.number)
                .arg(symbologyName(code.item), code.item->displayedText(), error);
        }
    }
    return QString();
}
