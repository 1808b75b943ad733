#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The first values a text, barcode or code item would print on successive
// labels, for the panel's preview row. The serial settings of the segment
// being edited apply to every serial segment of the item.
class SeriesPreview : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPreviewCount = 15;

    static SeriesPreview *instance();

    // Fifteen labels' texts, each followed by a comma, then "..."; empty when
    // the two lists differ in length.
    QString getPreviewText(const QList<int> &kinds, const QStringList &texts, int addOrSub, int repeat,
                           int interval) const;
    // The counter values of the text's last digit run, zero-padded to its
    // width, each repeated; empty without digits or with repeat below 1.
    QStringList getSerialValues(const QString &text, int addOrSub, int repeat, int interval) const;

private:
    SeriesPreview() = default;
};
