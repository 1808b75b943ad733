/*
 * Checks the TSPL command builder singleton: header lines from stored printer settings and the
 * label's paper properties, plain commands, bitmap downloads and placement per column, boxes
 * versus item bitmaps, null inputs, and the path where bitmaps are saved as files when the graphic
 * option is 0. Labels are built on their own scene at 25.4 dpi, so a scene unit is one millimetre
 * and a dot position is millimetres times dots per millimetre. Settings are stored per device path
 * through InstructionProperty. cleanup deletes that store and clears the singleton's device path,
 * so every test starts with no stored record.
 */
#include "CommandSystem.h"
#include "InstructionProperty.h"
#include "PaperItem.h"
#include "PathHelpers.h"
#include "PaperProperty.h"
#include "PrinterPropertyInfo.h"
#include "RectItem.h"
#include "TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QTest>

#include <memory>

namespace {

// A fake device path that only serves as the key for stored settings; no device is opened.
const char kDevice[] = "/dev/usb/lp-builder";

// The header lines of a device without stored settings, around its SIZE line.
QByteArray defaultHeader(const QByteArray &size)
{
    return "SET RIBBON OFF\r\n" + size +
           "GAP 2 mm,0 mm\r\n"
           "REFERENCE 0,0\r\n"
           "SPEED 5\r\n"
           "DENSITY 8\r\n"
           "SET PEEL OFF\r\n"
           "SET CUTTER OFF\r\n"
           "SET PARTIAL_CUTTER OFF\r\n"
           "SET TEAR ON\r\n"
           "DIRECTION 0,0\r\n"
           "SHIFT 0\r\n"
           "OFFSET 0 mm\r\n";
}

QByteArray bytesOf(const PrinterCmdData *record)
{
    return record ? record->toByteArray() : QByteArray("<none>");
}

// A label on its own scene; 25.4 pixels an inch makes a scene pixel one millimetre.
struct Label
{
    Label(double w, double h)
    {
        PaperProperty paper;
        paper.w = w;
        paper.h = h;
        paper.dpi = 25.4;
        paper.fontdpi = 25.4;
        // Once added, the scene owns the paper item, and the Label owns the scene, so the items go
        // away with the Label.
        item = new PaperItem;
        scene.addItem(item);
        item->setPaperProperty(paper);
    }
    RectItem *addRect(double x, double y, double w, double h)
    {
        auto *rect = new RectItem(item);
        rect->setPos(x, y);
        rect->setW(w);
        rect->setH(h);
        // A 0.5 mm line is 4 dots at 8 dots per mm, which is the last field of the BOX line.
        rect->setProperty("linewidth", 0.5);
        rect->setProperty("itemtype", 2);
        rect->setProperty("pattern", 0); // drawn shapes start filled
        return rect;
    }
    QGraphicsScene scene;
    PaperItem *item = nullptr;
};

} // namespace

class CommandBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QFile::remove(InstructionProperty::filePath());
        CommandSystem::getInstance()->setDevicePath(QString());
    }

    void builderSpeaksTsplThroughOneFacade()
    {
        CommandSystem *builder = CommandSystem::getInstance();
        QCOMPARE(builder, CommandSystem::getInstance());
        QCOMPARE(builder->language(), int(CommandSystem::Tspl));
        // The generator behind the facade is the TSPL one.
        QVERIFY(dynamic_cast<TscCmdClass *>(builder->generator()));
    }

    void headerFollowsTheStoredSettings_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QVariantMap>("paper");
        QTest::addColumn<QByteArray>("expected");

        const QVariantMap label{{"w", 40.0}, {"h", 30.0}};
        QTest::newRow("no stored record") << QVariantMap() << label << defaultHeader("SIZE 40 mm,30 mm\r\n");
        // mediumType 2 switches the ribbon on and 0 drops the ribbon line; paperType 1 gives BLINE
        // with the stored gap, 2 gives GAP 0,0, and 3 drops the gap line.
        QTest::newRow("ribbon on") << QVariantMap{{"mediumType", 2}} << label
                                   << defaultHeader("SIZE 40 mm,30 mm\r\n").replace("RIBBON OFF", "RIBBON ON");
        QTest::newRow("no ribbon line") << QVariantMap{{"mediumType", 0}} << label
                                        << defaultHeader("SIZE 40 mm,30 mm\r\n").replace("SET RIBBON OFF\r\n", "");
        QTest::newRow("black mark") << QVariantMap{{"paperType", 1}, {"paperGap", 3}} << label
                                    << defaultHeader("SIZE 40 mm,30 mm\r\n").replace("GAP 2 mm", "BLINE 3 mm");
        QTest::newRow("continuous") << QVariantMap{{"paperType", 2}} << label
                                    << defaultHeader("SIZE 40 mm,30 mm\r\n").replace("GAP 2 mm,0 mm", "GAP 0,0");
        QTest::newRow("unknown paper, no gap line")
            << QVariantMap{{"paperType", 3}} << label
            << defaultHeader("SIZE 40 mm,30 mm\r\n").replace("GAP 2 mm,0 mm\r\n", "");
        // Print modes reorder the mode lines. Peel puts SET PEEL ON last, and cutter puts SET TEAR
        // OFF first, cutting in batches for cutter 0 or every cutterInterval labels for 1. An
        // unknown mode drops all four lines.
        QTest::newRow("peel off") << QVariantMap{{"printMode", 1}} << label
                                  << defaultHeader("SIZE 40 mm,30 mm\r\n")
                                         .replace("SET PEEL OFF\r\nSET CUTTER OFF\r\nSET PARTIAL_CUTTER OFF\r\n"
                                                  "SET TEAR ON\r\n",
                                                  "SET CUTTER OFF\r\nSET PARTIAL_CUTTER OFF\r\nSET TEAR OFF\r\n"
                                                  "SET PEEL ON\r\n");
        QTest::newRow("cutter in batches")
            << QVariantMap{{"printMode", 2}, {"cutter", 0}} << label
            << defaultHeader("SIZE 40 mm,30 mm\r\n")
                   .replace("SET PEEL OFF\r\nSET CUTTER OFF\r\nSET PARTIAL_CUTTER OFF\r\nSET TEAR ON\r\n",
                            "SET TEAR OFF\r\nSET PEEL OFF\r\nSET CUTTER ON\r\nSET PARTIAL_CUTTER BATCH\r\n");
        QTest::newRow("cutter every fifth")
            << QVariantMap{{"printMode", 2}, {"cutter", 1}, {"cutterInterval", 5}} << label
            << defaultHeader("SIZE 40 mm,30 mm\r\n")
                   .replace("SET PEEL OFF\r\nSET CUTTER OFF\r\nSET PARTIAL_CUTTER OFF\r\nSET TEAR ON\r\n",
                            "SET TEAR OFF\r\nSET PEEL OFF\r\nSET CUTTER ON\r\nSET PARTIAL_CUTTER 5\r\n");
        QTest::newRow("unknown mode, no mode lines")
            << QVariantMap{{"printMode", 3}} << label
            << defaultHeader("SIZE 40 mm,30 mm\r\n")
                   .replace("SET PEEL OFF\r\nSET CUTTER OFF\r\nSET PARTIAL_CUTTER OFF\r\nSET TEAR ON\r\n", "");
        QTest::newRow("speed, density, direction, offset")
            << QVariantMap{{"speed", 3}, {"density", 12}, {"direction", 1}, {"feedOffset", 2}} << label
            << defaultHeader("SIZE 40 mm,30 mm\r\n")
                   .replace("SPEED 5", "SPEED 3")
                   .replace("DENSITY 8", "DENSITY 12")
                   .replace("DIRECTION 0,0", "DIRECTION 1,0")
                   .replace("OFFSET 0 mm", "OFFSET 2 mm");
        QTest::newRow("fractions") << QVariantMap() << QVariantMap{{"w", 40.5}, {"h", 30.25}}
                                   << defaultHeader("SIZE 40.5 mm,30.25 mm\r\n");
        // Three 40 mm columns with 2 mm spacing give 3 × 40 + 2 × 2 = 124 mm.
        const QVariantMap threeColumns{{"w", 40.0}, {"h", 30.0}, {"colcount", 3}, {"colspacing", 2}, {"moreselect", true}};
        QTest::newRow("three columns") << QVariantMap() << threeColumns << defaultHeader("SIZE 124 mm,30 mm\r\n");
        QVariantMap wideSpacing = threeColumns;
        // A spacing of 2.5 mm counts as 3: 120 + 2 × 3 = 126 mm.
        wideSpacing["colspacing"] = 2.5;
        QTest::newRow("spacing 2.5 counts 3") << QVariantMap() << wideSpacing << defaultHeader("SIZE 126 mm,30 mm\r\n");
        QVariantMap columnsOff = threeColumns;
        // With moreselect false the column count is ignored.
        columnsOff["moreselect"] = false;
        QTest::newRow("columns off: one label wide") << QVariantMap() << columnsOff
                                                     << defaultHeader("SIZE 40 mm,30 mm\r\n");
        QTest::newRow("no columns count as one")
            << QVariantMap() << QVariantMap{{"w", 40.0}, {"h", 30.0}, {"colcount", 0}, {"moreselect", true}}
            << defaultHeader("SIZE 40 mm,30 mm\r\n");
        QTest::newRow("columns on, one column")
            << QVariantMap() << QVariantMap{{"w", 40.5}, {"h", 30.0}, {"colcount", 1}, {"moreselect", true}}
            << defaultHeader("SIZE 40.5 mm,30 mm\r\n");
    }

    void headerFollowsTheStoredSettings()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QVariantMap, paper);
        QFETCH(QByteArray, expected);
        // Only rows with settings store a record, so the first row runs with none.
        if (!settings.isEmpty()) {
            PrinterPropertyInfo info;
            info.devicePath = kDevice;
            for (auto it = settings.cbegin(); it != settings.cend(); ++it)
                setField(info, it.key(), it.value().toInt());
            QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        }
        Label label(paper.value("w").toDouble(), paper.value("h").toDouble());
        // Every paper value, w and h included, is also set as an item property, which is where the
        // column values reach the builder.
        for (auto it = paper.cbegin(); it != paper.cend(); ++it)
            label.item->setProperty(it.key().toLatin1(), it.value());
        CommandSystem *builder = CommandSystem::getInstance();
        builder->setDevicePath(kDevice);
        // The device path selects which stored record the header uses.
        QCOMPARE(bytesOf(builder->getPaperSetupCmd(label.item)), expected);
    }

    void plainCommands()
    {
        CommandSystem *builder = CommandSystem::getInstance();
        QCOMPARE(bytesOf(builder->getClearCmd()), QByteArray("CLS\r\n"));
        QCOMPARE(bytesOf(builder->getPrintCmd(1, 3)), QByteArray("PRINT 1,3\r\n"));
        QCOMPARE(bytesOf(builder->getPrintCmd(1, 1)), QByteArray("PRINT 1,1\r\n"));
        QCOMPARE(bytesOf(builder->getDeleteFileCmd("item0.bmp")), QByteArray("KILL \"item0.bmp\"\r\n"));
    }

    void labelDownloadCarriesTheBmp()
    {
        // Graphic option 1 makes the builder return the bitmap as DOWNLOAD text;
        // graphicOptionZeroSavesFilesAndSendsNoText covers option 0.
        storeGraphicOption(1);
        Label label(40, 30);
        label.addRect(5, 5, 10, 10)->setProperty("radius", 2.0);
        CommandSystem *builder = CommandSystem::getInstance();
        builder->setDevicePath(kDevice);
        builder->getPaperSetupCmd(label.item);
        const QByteArray bmp = label.item->getDownloadImageBmp(8);
        QVERIFY(bmp.startsWith("BM"));
        // The command is the file name, the byte count, the raw BMP bytes and then CRLF.
        const QByteArray expected = "DOWNLOAD \"paperitem.bmp\"," + QByteArray::number(bmp.size()) + "," + bmp + "\r\n";
        const PrinterCmdData *record = builder->getDownloadPaperImageCmd(label.item, 8);
        QVERIFY(record);
        QCOMPARE(record->length, expected.size());
        QCOMPARE(bytesOf(record), expected);
        const QImage decoded = QImage::fromData(bmp, "BMP");
        // 40 × 30 mm at 8 dots per mm is 320 × 240 dots.
        QCOMPARE(decoded.size(), QSize(320, 240));
    }

    void labelPlacementPerColumn_data()
    {
        QTest::addColumn<QVariantMap>("paper");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("dotsPerMm");
        QTest::addColumn<QByteArray>("expected");
        // In these rows, column n sits at 1 + 43 × (n − 1) mm: column 3 is at 87 mm, which is 696
        // dots at 8 per mm and 1044 at 12.
        const QVariantMap columns{{"colcount", 3}, {"colspacing", 2}, {"horoffset", 1.0}, {"moreselect", true}};
        QTest::newRow("first column") << columns << 1 << 8 << QByteArray("PUTBMP 8,0,\"paperitem.bmp\"\r\n");
        QTest::newRow("third column at 87 mm") << columns << 3 << 8 << QByteArray("PUTBMP 696,0,\"paperitem.bmp\"\r\n");
        QTest::newRow("third column at 12 dots") << columns << 3 << 12
                                                 << QByteArray("PUTBMP 1044,0,\"paperitem.bmp\"\r\n");
        QVariantMap negative = columns;
        negative["horoffset"] = -3.0;
        negative["veroffset"] = -2.0;
        QTest::newRow("negative offsets start at 0") << negative << 1 << 8
                                                     << QByteArray("PUTBMP 0,0,\"paperitem.bmp\"\r\n");
        QVariantMap down = columns;
        // 1.5 mm rounds to 2 whole mm, or 16 dots; column 2 sits at 44 mm, which is 352 dots.
        down["veroffset"] = 1.5;
        QTest::newRow("vertical offset in whole mm") << down << 2 << 8
                                                     << QByteArray("PUTBMP 352,16,\"paperitem.bmp\"\r\n");
        QVariantMap off = columns;
        off["moreselect"] = false;
        off["veroffset"] = 4.0;
        QTest::newRow("columns off: always 0,0") << off << 3 << 8 << QByteArray("PUTBMP 0,0,\"paperitem.bmp\"\r\n");
    }

    void labelPlacementPerColumn()
    {
        QFETCH(QVariantMap, paper);
        QFETCH(int, column);
        QFETCH(int, dotsPerMm);
        QFETCH(QByteArray, expected);
        storeGraphicOption(1);
        Label label(40, 30);
        for (auto it = paper.cbegin(); it != paper.cend(); ++it)
            label.item->setProperty(it.key().toLatin1(), it.value());
        CommandSystem *builder = CommandSystem::getInstance();
        builder->setDevicePath(kDevice);
        builder->getPaperSetupCmd(label.item);
        QCOMPARE(bytesOf(builder->getPrintPaperImageCmd(label.item, column, dotsPerMm)), expected);
    }

    void boxesAndItemBitmaps_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("box");
        // A plain rectangle, or one turned by less than a degree, becomes a BOX; a quarter turn, a
        // radius, a fill pattern or a dashed line make it a bitmap.
        QTest::newRow("plain rectangle") << QString() << QVariant() << true;
        QTest::newRow("turned") << QString("rotation") << QVariant(90.0) << false;
        QTest::newRow("turned less than a degree") << QString("rotation") << QVariant(0.5) << true;
        QTest::newRow("rounded") << QString("radius") << QVariant(1.0) << false;
        QTest::newRow("patterned") << QString("pattern") << QVariant(1) << false;
        QTest::newRow("dashed") << QString("linetype") << QVariant(1) << false;
    }

    void boxesAndItemBitmaps()
    {
        QFETCH(QString, change);
        QFETCH(QVariant, value);
        QFETCH(bool, box);
        storeGraphicOption(1);
        Label label(40, 30);
        RectItem *rect = label.addRect(2, 3, 10, 5);
        if (change == "rotation")
            rect->setItemRotation(value.toDouble());
        else if (!change.isEmpty())
            rect->setProperty(change.toLatin1(), value);
        CommandSystem *builder = CommandSystem::getInstance();
        builder->setDevicePath(kDevice);
        builder->getPaperSetupCmd(label.item);
        const QByteArray download = bytesOf(builder->getGraphicsDownloadCmd(rect, "item0.bmp", 8));
        const QByteArray place = bytesOf(builder->getGraphicsPrintCmd(rect, "item0.bmp", 1, 8));
        if (box) {
            // A BOX needs no download, so its download record holds no bytes.
            QCOMPARE(download, QByteArray());
            // The rectangle at (2,3) mm, 10 × 5 mm, at 8 dots per mm runs from 16,24 to 96,64 with
            // a 4-dot line.
            QCOMPARE(place, QByteArray("BOX 16,24,96,64,4\r\n"));
        } else {
            QVERIFY2(download.startsWith("DOWNLOAD \"item0.bmp\","), download.left(40).constData());
            QVERIFY(download.endsWith("\r\n"));
            QVERIFY(place.startsWith("PUTBMP "));
            QVERIFY(place.endsWith(",\"item0.bmp\"\r\n"));
        }
    }

    void itemPlacementRoundsHalvesAwayFromZero()
    {
        storeGraphicOption(1);
        Label label(40, 30);
        label.item->setProperty("moreselect", true);
        label.item->setProperty("colcount", 2);
        label.item->setProperty("colspacing", 2);
        // 1.5625 × 8 = 12.5 and 0.0625 × 8 = 0.5 dots, and the radius forces a PUTBMP. In column
        // 2, 12.5 + 42 × 8 = 348.5 rounds to 349.
        RectItem *rect = label.addRect(1.5625, 0.0625, 4, 4);
        rect->setProperty("radius", 1.0);
        CommandSystem *builder = CommandSystem::getInstance();
        builder->setDevicePath(kDevice);
        builder->getPaperSetupCmd(label.item);
        // 12.5 and 0.5 dots round up; glibc's "%.0f" would give 12 and 0.
        QCOMPARE(bytesOf(builder->getGraphicsPrintCmd(rect, "item0.bmp", 1, 8)),
                 QByteArray("PUTBMP 13,1,\"item0.bmp\"\r\n"));
        // The second column: (2 + 40 + 0) mm further.
        QCOMPARE(bytesOf(builder->getGraphicsPrintCmd(rect, "item0.bmp", 2, 8)),
                 QByteArray("PUTBMP 349,1,\"item0.bmp\"\r\n"));
    }

    void missingInputsGiveNothingToSend()
    {
        CommandSystem *builder = CommandSystem::getInstance();
        QCOMPARE(bytesOf(builder->getPaperSetupCmd(nullptr)), QByteArray());
        QCOMPARE(bytesOf(builder->getDownloadPaperImageCmd(nullptr, 8)), QByteArray());
        QCOMPARE(bytesOf(builder->getPrintPaperImageCmd(nullptr, 1, 8)), QByteArray());
        QVERIFY(!builder->getGraphicsDownloadCmd(nullptr, "item0.bmp", 8));
        QCOMPARE(bytesOf(builder->getGraphicsPrintCmd(nullptr, "item0.bmp", 1, 8)), QByteArray());
        // An item with no parent paper also yields no bytes.
        auto orphan = std::make_unique<RectItem>(nullptr);
        QCOMPARE(bytesOf(builder->getGraphicsPrintCmd(orphan.get(), "item0.bmp", 1, 8)), QByteArray());
    }

    void graphicOptionZeroSavesFilesAndSendsNoText()
    {
        // No stored record: option 0, the bitmaps go to the transport as files.
        Label label(40, 30);
        label.addRect(5, 5, 10, 10)->setProperty("radius", 2.0);
        CommandSystem *builder = CommandSystem::getInstance();
        builder->setDevicePath(kDevice);
        builder->getPaperSetupCmd(label.item);
        // With option 0 there is no download record, and the bitmap is written to a file instead.
        QVERIFY(!builder->getDownloadPaperImageCmd(label.item, 8));
        const QString saved = CommandSystem::temporaryFile("paperitem.bmp");
        // The process's own private folder, not a fixed name in the shared one.
        QVERIFY(saved.startsWith(tempLocation() + "/"));
        QVERIFY(QFileInfo(tempLocation()).fileName().startsWith("tessra-"));
        // Neither other-read nor other-write is set on the folder.
        QCOMPARE(QFileInfo(tempLocation()).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        const QImage image(saved, "BMP");
        QCOMPARE(image.size(), QSize(320, 240));
        // The saved file must match the item's download image after conversion to the saved
        // format.
        QCOMPARE(image, label.item->getDownloadImage(8).convertToFormat(image.format()));
    }

private:
    static void storeGraphicOption(int option)
    {
        PrinterPropertyInfo info;
        info.devicePath = kDevice;
        info.graphicOption = option;
        // Stores only the graphic option; every other field keeps the default of
        // PrinterPropertyInfo.
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
    }
    static void setField(PrinterPropertyInfo &info, const QString &name, int value)
    {
        // Maps a setting name to its int member; at() throws std::out_of_range for a name that is
        // not listed.
        const std::map<QString, int PrinterPropertyInfo::*> fields = {
            {"density", &PrinterPropertyInfo::density},     {"speed", &PrinterPropertyInfo::speed},
            {"mediumType", &PrinterPropertyInfo::mediumType}, {"paperType", &PrinterPropertyInfo::paperType},
            {"paperGap", &PrinterPropertyInfo::paperGap},   {"direction", &PrinterPropertyInfo::direction},
            {"feedOffset", &PrinterPropertyInfo::feedOffset}, {"printMode", &PrinterPropertyInfo::printMode},
            {"cutter", &PrinterPropertyInfo::cutter},       {"cutterInterval", &PrinterPropertyInfo::cutterInterval},
            {"graphicOption", &PrinterPropertyInfo::graphicOption}};
        info.*(fields.at(name)) = value;
    }
};

TESSRA_TEST(CommandBuilderTest)
#include "CommandBuilderTest.moc"
