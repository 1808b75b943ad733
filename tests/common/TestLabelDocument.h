#pragma once

#include "BarcodeItem.h"
#include "BarcodeItemProperty.h"
#include "IOManager.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrintScene.h"
#include "QRCodeItem.h"
#include "QRCodeItemProperty.h"
#include "RectItem.h"
#include "RectItemProperty.h"
#include "TextItem.h"
#include "TextItemProperty.h"

#include <QRectF>
#include <QString>

// A label document written the way the designer writes one, built from item
// records on a scene of its own. Geometry is given in millimetres; the label's
// scene has 10 pixels a millimetre, so every position is exact.
class TestLabelDocument
{
public:
    static constexpr double kDpi = 254.0;

    TestLabelDocument(double widthMm, double heightMm)
    {
        PaperProperty paper;
        paper.w = widthMm;
        paper.h = heightMm;
        paper.dpi = kDpi;
        paper.fontdpi = kDpi;
        m_scene.setPaper(paper);
    }

    PaperItem *paper() const { return m_scene.getPaperItem(); }
    void setPaper(const char *name, const QVariant &value) { paper()->setProperty(name, value); }

    // A black rectangle: a solid fill inside a 0.5 mm frame.
    RectItem *addFilledRect(const QRectF &mm)
    {
        RectItemProperty record;
        place(record, mm);
        record.pattern = 1;
        auto *item = new RectItem(paper());
        item->initProperty(record);
        return item;
    }
    // A text of one segment: a data column ("1", "2", ...) or, with an empty
    // column, a serial counting from start.
    TextItem *addText(const QRectF &mm, const QString &column, const QString &start = QString(), int repeat = 1,
                      bool memory = false)
    {
        TextItemProperty record;
        place(record, mm);
        record.fontsize = 12;
        record.alignment = 0;
        segments(record, column, start, repeat, memory);
        auto *item = new TextItem(paper());
        item->initProperty(record, false);
        return item;
    }
    // Bars of a data column or, with an empty column, of a serial from start.
    BarcodeItem *addCode128(const QRectF &mm, const QString &column, const QString &start = QString(),
                            bool memory = false)
    {
        return addBarcode(mm, column, 20, start, memory);
    }
    // A barcode of the symbology id (13 EAN-13, 20 Code 128, ...) on a column.
    BarcodeItem *addBarcode(const QRectF &mm, const QString &column, int symbology,
                            const QString &start = QString(), bool memory = false)
    {
        BarcodeItemProperty record;
        place(record, mm);
        record.barcodetype = symbology;
        segments(record, column, start, 1, memory);
        auto *item = new BarcodeItem(paper());
        item->initProperty(record);
        return item;
    }
    QRCodeItem *addQrCode(const QRectF &mm, const QString &column)
    {
        QRCodeItemProperty record;
        place(record, mm);
        segments(record, column, QString(), 1, false);
        auto *item = new QRCodeItem(paper());
        item->initProperty(record);
        return item;
    }

    QString xml() const { return IOManager::instance()->toXmlString(paper(), paper()->childItems()); }

private:
    template <class Record> static void place(Record &record, const QRectF &mm)
    {
        record.l = mm.x() * kDpi / 25.4;
        record.t = mm.y() * kDpi / 25.4;
        record.w = mm.width() * kDpi / 25.4;
        record.h = mm.height() * kDpi / 25.4;
    }
    template <class Record>
    static void segments(Record &record, const QString &column, const QString &start, int repeat, bool memory)
    {
        const bool serial = column.isEmpty();
        record.textlist = QStringList{serial ? start : QStringLiteral("X")};
        record.datasourcelist = {serial ? 2 : 1};
        record.currentdatalist = QStringList{serial ? QString() : column};
        record.repeatlist = {repeat};
        record.memorylist = {memory};
    }

    PrintScene m_scene;
};
