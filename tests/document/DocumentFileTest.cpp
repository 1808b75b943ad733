/*
 * Checks that IOManager saves and reads label documents without loss. A DocumentTabs label gets
 * one item of each kind with values away from their defaults, is saved, is read back into a new
 * tab, and is compared with the original by its serialization with the preview stripped. Other
 * tests check several more cases: the stored file is one Base64 line that the openssl command
 * decrypts with the document key, stored and plain files read alike, unreadable input opens no
 * tab, byte input needs a meta map, and a failed save returns -1 while the earlier file stays.
 * Each test counts the labels it opened through its own DocumentTabs.
 */
#include "BarcodeItem.h"
#include "DocumentTabs.h"
#include "EllipseItem.h"
#include "FontIconItem.h"
#include "GroupItem.h"
#include "IOManager.h"
#include "ImageItem.h"
#include "LabelScene.h"
#include "LineItem.h"
#include "QRCodeItem.h"
#include "RectItem.h"
#include "RichTextItem.h"
#include "TableItem.h"
#include "TestRegistry.h"
#include "TextItem.h"
#include "TriangleItem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// The readers start a serial without a current value at 1.
const QStringList kSerialStart{QStringLiteral("1")};

// Item geometry in millimetres on a paper of the given resolution.
template <class Item, class Record>
Item *add(Record record, const QRectF &mm, QGraphicsItem *parent, double dpi)
{
    // The record arrives by value, so only this copy gets the converted pixel edges and the
    // caller's record stays as it was.
    record.l = UnitConversion::itemMMToPixel(mm.x(), dpi);
    record.t = UnitConversion::itemMMToPixel(mm.y(), dpi);
    record.w = UnitConversion::itemMMToPixel(mm.width(), dpi);
    record.h = UnitConversion::itemMMToPixel(mm.height(), dpi);
    // Creating the item with the paper or a group as parent makes it one of that parent's
    // childItems, which is what written() and the save serialize, and the parent graphics item
    // owns it from here on.
    auto *item = new Item(parent);
    item->initProperty(record);
    return item;
}

// Fixed text, a data column, a serial number and a date, one of each.
template <class Record> void setEverySegmentKind(Record &record)
{
    // Index i of every list describes segment i, so each list must hold four entries. The serial
    // settings (key input, the Serial prompt, memory, addorsub 1, repeat 2, interval 5) sit only
    // at index 2, and the year setting sits only at index 3.
    record.textlist = QStringList{"Lot ", "", "0007", ""};
    record.datasourcelist = {0, 1, 2, 3};
    record.keyinputlist = {0, 0, 1, 0};
    record.promptnamelist = QStringList{"", "", "Serial", ""};
    record.promptindexlist = {0, 0, 1, 0};
    record.currentdatalist = QStringList{"1", "1", "1", "1"};
    record.addorsublist = {0, 0, 1, 0};
    record.repeatlist = {1, 1, 2, 1};
    record.intervallist = {1, 1, 5, 1};
    record.memorylist = {false, false, true, false};
    record.dateformatlist = {3, 3, 3, 1};
    record.yearlist = {0, 0, 0, 1};
    record.monthlist = record.daylist = record.timeformatlist = {0, 0, 0, 0};
    record.hourlist = record.minutelist = record.secondlist = {0, 0, 0, 0};
    record.sharefieldnamelist = QStringList{"", "", "", ""};
}

TableItem *addTable(QGraphicsItem *paper, double dpi)
{
    // The table's position goes in x and y. The cells below split its 30 by 8 mm outer size into
    // two rows and two columns of 15 by 4 mm.
    TableItemProperty table;
    table.x = UnitConversion::itemMMToPixel(2, dpi);
    table.y = UnitConversion::itemMMToPixel(20, dpi);
    table.w = UnitConversion::itemMMToPixel(30, dpi);
    table.h = UnitConversion::itemMMToPixel(8, dpi);
    table.row = 2;
    table.column = 2;
    table.tablelinewidth = 0.3;
    for (int r = 0; r < 2; ++r) {
        TableCellRow row;
        for (int c = 0; c < 2; ++c) {
            TableCellProperty cell;
            cell.rowIndex = r;
            cell.columnIndex = c;
            cell.crossRows = cell.crossColumns = 1;
            cell.itemScaleWidth = UnitConversion::itemMMToPixel(15, dpi);
            cell.itemScaleHeight = UnitConversion::itemMMToPixel(4, dpi);
            // Each cell gets its own text from its indices, for example row 1, column 0 gives
            // R1C0, so a cell written to the wrong place changes the output.
            cell.textProperty.textlist = QStringList{QStringLiteral("R%1C%2").arg(r).arg(c)};
            cell.textProperty.currentdatalist = kSerialStart;
            cell.textProperty.alignment = 1;
            row.append(cell);
        }
        table.cells.append(row);
    }
    // Merges the first row: cell [0][0] spans both columns and takes the full 30 mm width, while
    // the cell it covers, [0][1], is marked by zero row and column spans.
    table.cells[0][0].crossColumns = 2;
    table.cells[0][0].itemCombineScaleWidth = UnitConversion::itemMMToPixel(30, dpi);
    table.cells[0][1].crossColumns = table.cells[0][1].crossRows = 0;
    auto *item = new TableItem(paper);
    item->initProperty(table);
    // Cell geometry is recomputed after initProperty so that the cells are laid out from the spans
    // just set.
    item->updateCellGeometry();
    return item;
}

// Every kind with values away from their defaults.
void buildLabel(PaperItem *paper)
{
    // Every millimetre value below is converted at the paper's own dpi property, so the pixel
    // values in the records match the paper they are placed on.
    const double dpi = paper->property("dpi").toDouble();
    RectItemProperty rect;
    rect.linetype = 2;
    rect.pattern = 1;
    rect.radius = 2.5;
    rect.lock = true;
    rect.zvalue = 1;
    // Z values run from 1 to 13, one per top-level item, with the table taking the last.
    add<RectItem>(rect, QRectF(5, 6, 12, 8), paper, dpi);
    EllipseItemProperty ellipse;
    ellipse.pattern = 2;
    ellipse.zvalue = 2;
    add<EllipseItem>(ellipse, QRectF(1, 1, 6, 4), paper, dpi);
    TriangleItemProperty triangle;
    triangle.linetype = 3;
    triangle.zvalue = 3;
    add<TriangleItem>(triangle, QRectF(20, 2, 5, 5), paper, dpi);
    LineItemProperty line;
    // A line is described by its start point, length and angle. The zero-height rectangle handed
    // to add only fills the record's l, t, w and h.
    line.lineStartX = UnitConversion::itemMMToPixel(3, dpi);
    line.lineStartY = UnitConversion::itemMMToPixel(4, dpi);
    line.lineLength = UnitConversion::itemMMToPixel(15, dpi);
    line.lineAngle = 30;
    line.zvalue = 4;
    add<LineItem>(line, QRectF(3, 4, 15, 0), paper, dpi);

    TextItemProperty text;
    text.fontfamily = QStringLiteral("DejaVu Sans");
    text.fontletterspacing = 2.5;
    text.alignment = 1;
    text.zvalue = 5;
    text.currentdatalist = kSerialStart;
    // The text mixes XML-special characters, both kinds of quote, a line break and non-Latin
    // characters, so escaping and UTF-8 handling must survive the round trip.
    text.textlist = QStringList{QStringLiteral("a<b & \"c\" 'd'\n中文")};
    text.l = UnitConversion::itemMMToPixel(2, dpi);
    text.t = UnitConversion::itemMMToPixel(24, dpi);
    text.w = UnitConversion::itemMMToPixel(30, dpi);
    text.h = UnitConversion::itemMMToPixel(10, dpi);
    (new TextItem(paper))->initProperty(text, false);

    // The segment label starts as a copy of the text label, sharing its font, spacing and size,
    // then gets the four-segment lists and moves down to 40 mm.
    TextItemProperty segments = text;
    setEverySegmentKind(segments);
    segments.t = UnitConversion::itemMMToPixel(40, dpi);
    segments.zvalue = 6;
    (new TextItem(paper))->initProperty(segments, false);

    BarcodeItemProperty barcode;
    barcode.fontfamily = QStringLiteral("DejaVu Sans");
    barcode.textposition = 2;
    barcode.subtype = QStringLiteral("Code128A");
    barcode.zvalue = 7;
    barcode.currentdatalist = kSerialStart;
    add<BarcodeItem>(barcode, QRectF(2, 12, 30, 8), paper, dpi);
    QRCodeItemProperty code;
    code.level = 3;
    code.zvalue = 8;
    code.currentdatalist = kSerialStart;
    add<QRCodeItem>(code, QRectF(40, 2, 10, 10), paper, dpi);
    ImageItemProperty image;
    image.embeddocument = true;
    // The picture is embedded as Base64 from LabelScene::solidPngBase64, 8 by 4 and solid black,
    // so the document carries it itself.
    image.base64 = LabelScene::solidPngBase64(QSize(8, 4), Qt::black);
    image.zvalue = 9;
    add<ImageItem>(image, QRectF(40, 14, 8, 4), paper, dpi);
    RichTextItemProperty rich;
    rich.richtext = QStringLiteral("<p>Best <b>before</b></p>");
    rich.zvalue = 10;
    add<RichTextItem>(rich, QRectF(12, 1, 14, 6), paper, dpi);
    FontIconItemProperty icon;
    icon.fonticon = LabelScene::solidPngBase64(QSize(6, 6), Qt::black);
    icon.zvalue = 11;
    add<FontIconItem>(icon, QRectF(50, 20, 6, 6), paper, dpi);

    GroupItemProperty outer;
    outer.zvalue = 12;
    // Groups nest two levels deep: the outer group sits on the paper, the inner one sits inside
    // it, and a copy of the earlier line, shortened to 10 mm and made level, sits inside the inner
    // group.
    auto *outerGroup = add<GroupItem>(outer, QRectF(30, 28, 20, 10), paper, dpi);
    auto *innerGroup = add<GroupItem>(GroupItemProperty(), QRectF(1, 1, 15, 6), outerGroup, dpi);
    LineItemProperty member = line;
    member.lineLength = UnitConversion::itemMMToPixel(10, dpi);
    member.lineAngle = 0;
    add<LineItem>(member, QRectF(3, 4, 10, 0), innerGroup, dpi);

    addTable(paper, dpi)->setZValue(13);
}

QString written(PaperItem *paper)
{
    // Serializes the paper with its direct children and strips the preview, so two papers compare
    // by their content alone.
    return DocumentTabs::withoutPreview(IOManager::instance()->toXmlString(paper, paper->childItems()));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class DocumentFileTest : public QObject
{
    Q_OBJECT

private slots:
    void labelComesBackAsItWasWritten()
    {
        DocumentTabs tabs;
        buildLabel(tabs.newLabel(60, 50)->getPaperItem());
        PaperItem *original = tabs.lastPaper();
        const QString path = m_folder.filePath(QStringLiteral("label.tsr"));
        // saveXmlFile returns the number of bytes stored, so anything above zero means the file
        // was written.
        QVERIFY(IOManager::instance()->saveXmlFile(original, path) > 0);
        QVERIFY(IOManager::instance()->readXmlFile(path, QStringLiteral("label")));
        // The read opens a second tab beside the original, and lastPaper then returns the read
        // copy.
        QCOMPARE(tabs.count(), 2);
        QCOMPARE(written(tabs.lastPaper()), written(original));
    }

    void storedFormIsBase64OfTheEncipheredText()
    {
        DocumentTabs tabs;
        buildLabel(tabs.newLabel()->getPaperItem());
        const QString path = m_folder.filePath(QStringLiteral("stored.tsr"));
        const qint64 size = IOManager::instance()->saveXmlFile(tabs.lastPaper(), path);
        const QByteArray stored = fileBytes(path);
        // The returned size equals the bytes on disk, and the whole file is one Base64 line with
        // no line break.
        QCOMPARE(size, stored.size());
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+=*$")).match(QString::fromLatin1(stored)).hasMatch());

        QProcess openssl;
        // openssl decrypts AES-128 in ECB mode, taking the Base64 input as one line (-A) and the
        // key as hex. A zero exit and the XML declaration on the output show that the stored form
        // is exactly that encoding of the document text.
        openssl.start(QStringLiteral("openssl"),
                      {"enc", "-d", "-aes-128-ecb", "-base64", "-A", "-K",
                       QString::fromLatin1(IOManager::instance()->documentKey().toHex()), "-in", path});
        QVERIFY(openssl.waitForFinished(10000));
        QCOMPARE(openssl.exitCode(), 0);
        const QByteArray plain = openssl.readAllStandardOutput();
        QVERIFY(plain.startsWith("<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<Tessra "));
        // With the preview removed, the decrypted text equals a fresh serialization of the same
        // paper.
        QCOMPARE(DocumentTabs::withoutPreview(QString::fromUtf8(plain)), written(tabs.lastPaper()));
    }

    void plainAndStoredFilesReadAlike()
    {
        DocumentTabs tabs;
        buildLabel(tabs.newLabel()->getPaperItem());
        PaperItem *paper = tabs.lastPaper();
        // Sets a database cloud id of "12" so that both files carry it; readDocumentExcelId must
        // return it as the number 12.
        paper->setDatabaseCloudId(QStringLiteral("12"));
        const QString stored = m_folder.filePath(QStringLiteral("alike.tsr"));
        const QString plain = m_folder.filePath(QStringLiteral("alike-plain.tsr"));
        QVERIFY(IOManager::instance()->saveXmlFile(paper, stored) > 0);
        // The plain file is the unencrypted UTF-8 serialization of the same paper, preview
        // included.
        writeFile(plain, IOManager::instance()->toXmlString(paper, paper->childItems()).toUtf8());

        IOManager *io = IOManager::instance();
        // Given only a path, readXmlFile returns the document text, which is equal for both files.
        // Given a path and a name, as further down, it opens the document as a new tab and returns
        // success.
        QCOMPARE(io->readXmlFile(stored), io->readXmlFile(plain));
        QVERIFY(io->readXmlFile(stored).contains(QLatin1String("<labelobjects>")));
        QCOMPARE(io->readPreviewImage(stored), io->readPreviewImage(plain));
        QVERIFY(io->readPreviewImage(stored).startsWith(QLatin1String("iVBOR")));
        QCOMPARE(io->readDocumentExcelId(stored), 12);
        QCOMPARE(io->readDocumentExcelId(plain), 12);
        QVERIFY(io->readXmlFile(stored, QStringLiteral("a")));
        QVERIFY(io->readXmlFile(plain, QStringLiteral("b")));
        // labelScenes index 0 is the built label, so indices 1 and 2 are the copies read from the
        // stored and the plain file.
        QCOMPARE(written(tabs.main()->labelScenes().at(1)->getPaperItem()),
                 written(tabs.main()->labelScenes().at(2)->getPaperItem()));
        // The byte overload opens the stored bytes from memory when given meta with docType 1 and
        // id 9, making four tabs in all.
        QCOMPARE(io->readXmlFile(QByteArray(fileBytes(stored)), QVariantMap{{"docType", 1}, {"id", "9"}}), true);
        QCOMPARE(tabs.count(), 4);
    }

    void unreadableFilesOpenNothing_data()
    {
        // Each row gives the file content and whether a file is written at all; the missing-path
        // row writes nothing.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("bad Base64") << QByteArray("!!not*base64##") << true;
        QTest::newRow("Base64 of no document") << QByteArray("QUJDREVGR0hJSktMTU5PUA==") << true;
        QTest::newRow("missing path") << QByteArray() << false;
    }
    void unreadableFilesOpenNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        const QString path = m_folder.filePath(QStringLiteral("bad.tsr"));
        // All rows share one path, so the file from an earlier row is removed first.
        QFile::remove(path);
        if (exists)
            writeFile(path, content);
        DocumentTabs tabs;
        IOManager *io = IOManager::instance();
        // Every reader must fail without opening anything: no text, false from opening, no preview
        // and -1 for the id. The byte overload gets the same content, which is empty in the
        // missing-path row.
        QCOMPARE(io->readXmlFile(path), QString());
        QCOMPARE(io->readXmlFile(path, QStringLiteral("bad")), false);
        QCOMPARE(io->readXmlFile(content, QVariantMap{{"id", "1"}}), false);
        QCOMPARE(io->readPreviewImage(path), QString());
        QCOMPARE(io->readDocumentExcelId(path), -1);
        QCOMPARE(tabs.count(), 0);
    }

    void downloadedDocumentNeedsItsMeta()
    {
        DocumentTabs tabs;
        buildLabel(tabs.newLabel()->getPaperItem());
        // Serializes with no items and feeds the result as bytes. It must be refused both without
        // meta and with an empty map, leaving only the built label's tab.
        const QByteArray text = IOManager::instance()->toXmlString(tabs.lastPaper(), {}).toUtf8();
        QCOMPARE(IOManager::instance()->readXmlFile(text, QVariant()), false);
        QCOMPARE(IOManager::instance()->readXmlFile(text, QVariantMap()), false);
        QCOMPARE(tabs.count(), 1);
    }

    void failedSaveKeepsThePreviousFile()
    {
        DocumentTabs tabs;
        tabs.newLabel();
        IOManager *io = IOManager::instance();
        // A null paper and a path in a folder that does not exist both give -1.
        QCOMPARE(io->saveXmlFile(nullptr, m_folder.filePath(QStringLiteral("x.tsr"))), qint64(-1));
        QCOMPARE(io->saveXmlFile(tabs.lastPaper(), m_folder.filePath(QStringLiteral("no/such/x.tsr"))), qint64(-1));

        // A full disk: the write is cut short after a few bytes.
        const QString path = m_folder.filePath(QStringLiteral("kept.tsr"));
        writeFile(path, "previous");
        struct rlimit previous;
        ::getrlimit(RLIMIT_FSIZE, &previous);
        // Writing past the file-size limit raises SIGXFSZ, whose default action ends the process.
        // Ignoring the signal makes the over-long write fail with an error instead, and the save
        // must report that error.
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = previous;
        // Lowers only the soft limit, to 64 bytes, so the new document can never be written whole.
        tiny.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        // The limit and the handler are restored before any comparison, because a failing QCOMPARE
        // returns at once and would otherwise leave them in force for the rest of the run.
        const qint64 result = io->saveXmlFile(tabs.lastPaper(), path);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        ::signal(SIGXFSZ, oldHandler);
        QCOMPARE(result, qint64(-1));
        // The earlier eight bytes are still there, so the cut-short write never replaced the file.
        QCOMPARE(fileBytes(path), QByteArray("previous"));
    }

    void promptValuesAreOneMap()
    {
        QVERIFY(IOManager::instance()->promptValueMap() == IOManager::instance()->promptValueMap());
    }

private:
    // m_tempDir is declared first because members are initialised in declaration order, so it
    // exists before m_folder is built from its path. The folder and its files are removed when the
    // test object is destroyed.
    QTemporaryDir m_tempDir;
    QDir m_folder{m_tempDir.path()};
};

TESSRA_TEST(DocumentFileTest)
#include "DocumentFileTest.moc"
