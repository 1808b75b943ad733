#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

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
};
