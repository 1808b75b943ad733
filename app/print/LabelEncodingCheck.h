#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PaperItem;

// Whether every barcode and two-dimensional code of a job encodes, checked
// once before the job sends or writes anything: a code whose content its
// symbology cannot take would come out as an empty box.
class LabelEncodingCheck
{
    Q_DECLARE_TR_FUNCTIONS(LabelEncodingCheck)

public:
    // Fills the paper as each label of the job (1 to labelCount) in turn,
    // recordOf giving a label's record (from 0), and names the first label and
    // item that cannot be encoded; empty when all encode. With data the label
    // is named by its record (from 1), else by its number. Only the codes are
    // filled, and are left filled as one of the labels.
    static QString firstRefusal(PaperItem *paper, const QMap<QString, QStringList> &columns,
                                const std::function<int(int)> &recordOf, int labelCount, bool hasData);

    // A label of the job's own for a checking thread, and what keeps it alive.
    struct CheckLabel
    {
        std::shared_ptr<void> owner;
        PaperItem *paper = nullptr;
    };
    using LabelMaker = std::function<CheckLabel()>;

    // The same with the job cut into consecutive slices checked at once: the
    // calling thread takes the first on `paper`, each of up to workers - 1
    // threads another on a label that makeLabel makes on that thread (and
    // that goes there too). The answer is the first refusal in label order.
    // recordOf is called from every thread.
    static QString firstRefusal(PaperItem *paper, const LabelMaker &makeLabel,
                                const QMap<QString, QStringList> &columns, const std::function<int(int)> &recordOf,
                                int labelCount, bool hasData, int workers);

private:
    // Labels from..to of the job; stops once stopBefore() falls to `from`
    // or below (an earlier slice refused) and sets *refusedAt.
    static QString refusalIn(PaperItem *paper, const QMap<QString, QStringList> &columns,
                             const std::function<int(int)> &recordOf, int labelCount, bool hasData, int from, int to,
                             const std::function<int()> &stopBefore, int *refusedAt);
};
