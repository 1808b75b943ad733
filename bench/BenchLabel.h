#pragma once

// The label and data the print and export benches share: a 60 x 40 mm label
// with two texts showing the name and price fields, a Code 128 and a QR code
// showing the code field, over a comma-separated file with the header
// name,code,price and rows counting up.
#include "BarcodeItem.h"
#include "DatabaseManager.h"
#include "IOManager.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrintScene.h"
#include "QRCodeItem.h"
#include "TextItem.h"
#include "UnitConversion.h"

#include <QFile>
#include <QSignalSpy>
#include <QTextStream>

#include <sys/resource.h>

namespace BenchLabel {

inline const double kDpi = 96;

inline double px(double mm)
{
    return UnitConversion::itemMMToPixel(mm, kDpi);
}

template <class Record> inline void bindTo(Record &record, const QString &column, double l, double t, double w, double h)
{
    record.l = px(l);
    record.t = px(t);
    record.w = px(w);
    record.h = px(h);
    record.textlist = QStringList{QStringLiteral("0")};
    record.datasourcelist = {1};
    record.currentdatalist = QStringList{column};
}

// The benches' label as document text; its columns are "1" name, "2" code, "3" price.
inline QString defaultDocument()
{
    PrintScene scene;
    PaperProperty paper;
    paper.w = 60;
    paper.h = 40;
    paper.dpi = kDpi;
    paper.fontdpi = kDpi;
    scene.setPaper(paper);
    PaperItem *label = scene.getPaperItem();
    TextItemProperty name;
    bindTo(name, QStringLiteral("1"), 2, 2, 36, 6);
    (new TextItem(label))->initProperty(name, false);
    TextItemProperty price;
    bindTo(price, QStringLiteral("3"), 40, 2, 18, 6);
    (new TextItem(label))->initProperty(price, false);
    BarcodeItemProperty barcode;
    bindTo(barcode, QStringLiteral("2"), 2, 10, 36, 14);
    barcode.barcodetype = 20;
    (new BarcodeItem(label))->initProperty(barcode);
    QRCodeItemProperty code;
    bindTo(code, QStringLiteral("2"), 42, 14, 16, 16);
    (new QRCodeItem(label))->initProperty(code);
    return IOManager::instance()->toXmlString(label, label->childItems());
}

inline bool writeDefaultData(const QString &path, int rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << "name,code,price\n";
    for (int i = 1; i <= rows; ++i)
        out << QStringLiteral("Item %1,%2,%3.50\n")
                   .arg(i, 6, 10, QLatin1Char('0'))
                   .arg(690123456789LL + i - 1)
                   .arg(12 + (i - 1) % 50);
    return true;
}

inline bool loadData(const QString &key, const QString &path)
{
    DatabaseManager *data = DatabaseManager::instance();
    QSignalSpy loaded(data, &DatabaseManager::loadDatabaseFinishedSignal);
    if (data->loadDbFileSlot(key, path) < 0)
        return false;
    return loaded.wait(120000) && data->getRecordCount(key) > 0;
}

inline double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace BenchLabel
