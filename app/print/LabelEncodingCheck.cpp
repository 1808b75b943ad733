/*
 * Finds the first barcode or QR code that cannot encode its content across a run of labels.
 * codeItemsOf collects the code items with their position and whether data or serial segments make
 * them vary. refusalIn fills only those items for each label in a range and returns a readable
 * message at the first content error. The threaded firstRefusal splits the labels into contiguous
 * slices, each on its own label, with a shared atomic that lets slices above an earlier refusal
 * stop.
 */
#include "LabelEncodingCheck.h"

#include "BarcodeItem.h"
#include "BarcodeTypeManager.h"
#include "CodeSymbolStore.h"
#include "PaperItem.h"
#include "PrintRender.h"
#include "QRCodeItem.h"

#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

struct CodeItem
{
    BaseTextBarcode *item = nullptr;
    int number = 0;        // its place among the label's items, from 1
    bool variable = false; // data or serial segments: it changes per label
};

// Kinds other than BarcodeItem and QRCodeItem answer empty, which counts as encodable.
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
        // Skipped items still count toward number, which comes from the index among all children.
        // A text at index 0 and a barcode at index 1 make the barcode item 2.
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

bool anyVariable(const QList<CodeItem> &items)
{
    return std::any_of(items.begin(), items.end(), [](const CodeItem &code) { return code.variable; });
}

} // namespace

QString LabelEncodingCheck::firstRefusal(PaperItem *paper, const QMap<QString, QStringList> &columns,
                                         const std::function<int(int)> &recordOf, int labelCount, bool hasData)
{
    int refusedAt = 0;
    // A count of zero or less still checks one label. With stopBefore fixed at labels + 1, the
    // whole range 1..labels is walked.
    const int labels = std::max(1, labelCount);
    return refusalIn(paper, columns, recordOf, labels, hasData, 1, labels, [labels] { return labels + 1; },
                     &refusedAt);
}

QString LabelEncodingCheck::firstRefusal(PaperItem *paper, const LabelMaker &makeLabel,
                                         const QMap<QString, QStringList> &columns,
                                         const std::function<int(int)> &recordOf, int labelCount, bool hasData,
                                         int workers)
{
    const int labels = std::max(1, labelCount);
    // Slices never outnumber labels, so each slice has at least one label.
    const int slices = std::max(1, std::min(workers, labels));
    // Codes that never change are checked on the first label alone.
    if (!paper || slices == 1 || !anyVariable(codeItemsOf(paper)))
        return firstRefusal(paper, columns, recordOf, labelCount, hasData);

    std::vector<QString> refusals(static_cast<size_t>(slices));
    std::atomic<int> firstRefused{labels + 1};
    const auto stopBefore = [&firstRefused] { return firstRefused.load(); };
    const auto check = [&](int slice, PaperItem *label) {
        // qint64 keeps labels × slice from overflowing. With 10 labels and 3 slices, the slices
        // are 1–3, 4–6 and 7–10.
        const int from = 1 + int(qint64(labels) * slice / slices);
        const int to = int(qint64(labels) * (slice + 1) / slices);
        int refusedAt = 0;
        refusals[size_t(slice)] =
            refusalIn(label, columns, recordOf, labels, hasData, from, to, stopBefore, &refusedAt);
        if (refusedAt == 0)
            return;
        int known = firstRefused.load();
        // Lowers firstRefused to this label unless a lower one is already recorded. A failed
        // compare_exchange_weak reloads known before the next try.
        while (refusedAt < known && !firstRefused.compare_exchange_weak(known, refusedAt)) {
        }
    };
    // A slice whose thread could not make its label is checked here after all.
    std::vector<char> unchecked(static_cast<size_t>(slices), 0);
    std::vector<std::unique_ptr<QThread>> threads;
    // The slices keep their symbols where the caller's thread keeps its own.
    CodeSymbolStore *store =
        CodeSymbolStore::activeRole() == CodeSymbolStore::Keep ? CodeSymbolStore::active() : nullptr;
    for (int slice = 1; slice < slices; ++slice) {
        // Slice 0 runs here on the caller's paper. Each later slice makes its own label in its own
        // thread, so no two threads fill the same items.
        threads.emplace_back(QThread::create([&check, &makeLabel, &unchecked, slice, store] {
            const CodeSymbolStore::Scope keep(store, CodeSymbolStore::Keep);
            const CheckLabel label = makeLabel();
            if (label.paper)
                check(slice, label.paper);
            else
                unchecked[size_t(slice)] = 1;
        }));
        threads.back()->start();
    }
    check(0, paper);
    for (const auto &thread : threads)
        thread->wait();
    // The fallback runs only after every thread has ended, when the caller's paper is no longer in
    // use by slice 0.
    for (int slice = 1; slice < slices; ++slice)
        if (unchecked[size_t(slice)])
            check(slice, paper);
    // Slices hold ascending label ranges and a slice is cut only above a lower refusal, so the
    // first non-empty entry is the lowest refused label.
    for (const QString &refusal : refusals)
        if (!refusal.isEmpty())
            return refusal;
    return QString();
}

QString LabelEncodingCheck::refusalIn(PaperItem *paper, const QMap<QString, QStringList> &columns,
                                      const std::function<int(int)> &recordOf, int labelCount, bool hasData,
                                      int from, int to, const std::function<int()> &stopBefore, int *refusedAt)
{
    if (!paper)
        return QString();
    const QList<CodeItem> items = codeItemsOf(paper);
    if (items.isEmpty())
        return QString();
    const bool variable = anyVariable(items);
    // Without serials a record reads the same on every label that shows it.
    const bool perLabel = hasSerial(items);
    // Only the codes are filled: texts would lay themselves out for nothing.
    QList<QGraphicsItem *> codes;
    for (const CodeItem &code : items)
        codes.append(code.item);
    QSet<int> checkedRecords;
    for (int label = from; label <= to && label < stopBefore(); ++label) {
        if (label > 1 && !variable)
            break;
        const int record = recordOf(label);
        // Without serials, a record already checked is skipped. Three copies of record 0 on labels
        // 1–3 are filled and checked once.
        if (!perLabel && checkedRecords.contains(record))
            continue;
        checkedRecords.insert(record);
        PrintRender::fillItems(codes, columns, record, label, labelCount);
        for (const CodeItem &code : items) {
            // Fixed codes are judged on label 1 alone; later labels re-ask only the varying ones.
            if (label > 1 && !code.variable)
                continue;
            const QString error = contentError(code.item);
            if (error.isEmpty())
                continue;
            *refusedAt = label;
            // With a data file the record is shown counted from 1; otherwise the label position is
            // shown.
            const QString where = hasData ? tr("Record %1").arg(record + 1) : tr("Label %1").arg(label);
            return tr("%1, item %2 (%3): \"%4\" cannot be encoded. %5")
                .arg(where)
                .arg(code.number)
                .arg(symbologyName(code.item), code.item->displayedText(), error);
        }
    }
    return QString();
}
