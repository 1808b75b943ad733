#include "BarcodeFixture.h"
#include "BarcodeScanner.h"
#include "BarcodeTypeManager.h"
#include "ITF14.h"
#include "LinearCodeReader.h"
#include "TestRegistry.h"
#include "VBarcode128.h"
#include "VBarcode39.h"

#include <QGraphicsScene>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kNoZxingReader = -1;

// zbar reports UPC symbols in their EAN-13 form unless asked for UPC, and
// reads add-ons only when asked, as symbols of their own.
const QStringList kAsUpcA = {QStringLiteral("-Supca.enable")};
const QStringList kAsUpcE = {QStringLiteral("-Supce.enable")};
const QStringList kAddOns = {QStringLiteral("-Sean2.enable"), QStringLiteral("-Sean5.enable")};

enum class Size
{
    Default,   // as the barcode tool makes a new item
    Narrowest, // the list's first narrow bar; zint's kinds at their minimum width
};

// A paper wide enough for 17 characters of Code 39 at any listed narrow bar,
// with the item well inside it, so the paper's white is the quiet zone.
struct PrintLabel
{
    explicit PrintLabel(int dotsPerMM, double heightMM = 30)
    {
        PaperProperty paper;
        paper.w = 110;
        paper.h = heightMM;
        paper.shapeindex = 0;
        paper.dpi = LabelFixture::kDpi;
        paper.fontdpi = LabelFixture::kDpi;
        paper.printerdpi = dotsPerMM == 12 ? 300 : 203;
        fixture.paper()->setPaperProperty(paper);
    }

    LabelFixture fixture;
};

BarcodeItem *addItem(PrintLabel &label, int id, const QString &text, Size size)
{
    BarcodeItemProperty property;
    property.barcodetype = id;
    property.textlist = QStringList{text};
    property.l = LabelFixture::px(12);
    property.t = LabelFixture::px(5);
    property.w = LabelFixture::px(20);
    // Not a whole number of dots at 8 or 12 a millimetre: an item bitmap whose
    // height is truncated a dot short shrinks the whole picture.
    property.h = LabelFixture::px(12.2);
    auto *item = new BarcodeItem(label.fixture.paper());
    item->initProperty(property);
    if (size == Size::Default) {
        item->applyDefaultSize();
    } else if (item->hasModuleCount()) {
        const int printerDpi = label.fixture.paper()->printerDpi();
        item->setDensity(BarcodeTypeManager::getInstance().getDensity(0, printerDpi));
    } else {
        item->setW(item->getMinimumSize().width());
    }
    return item;
}

// Scene pixels to dots of a picture of a scene rectangle, as the scene renders it.
struct PictureScale
{
    PictureScale(const QRectF &sceneSource, const QImage &picture) : source(sceneSource)
    {
        scale = std::min(picture.width() / source.width(), picture.height() / source.height());
    }
    int row(double sceneY) const { return int((sceneY - source.top()) * scale); }
    int column(double sceneX) const { return int((sceneX - source.left()) * scale); }

    QRectF source;
    double scale = 1;
};

// The picture a scene paints outside a printer's dot grid, at the same size.
QImage designPicture(PaperItem *paper, const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paper->scene()->render(&painter, QRectF(), paper->sceneBoundingRect(), Qt::KeepAspectRatio);
    return picture;
}

QString trimmedModules(const QString &modules)
{
    const int first = int(modules.indexOf(QLatin1Char('1')));
    if (first < 0)
        return QString();
    return modules.mid(first, modules.lastIndexOf(QLatin1Char('1')) - first + 1);
}

// The symbol's modules, "1" dark, from the encoders themselves: what one scan
// line across the bars must show, ITF-14's bearer frame included.
QString expectedModules(const BarcodeItem *item)
{
    const int id = item->barcodetype();
    switch (BarcodeTypeManager::getInstance().encoderOf(id)) {
    case BarcodeTypeManager::Encoder::EanUpc:
        return trimmedModules(item->moduleString());
    case BarcodeTypeManager::Encoder::Code128: {
        VBarcode128 encoder;
        encoder.createBarcode128(item->encodedText(), id);
        return trimmedModules(encoder.moduleString());
    }
    case BarcodeTypeManager::Encoder::Code39: {
        VBarcode39 encoder;
        encoder.createBarcode39(item->encodedText());
        return trimmedModules(encoder.moduleString());
    }
    case BarcodeTypeManager::Encoder::Itf14: {
        ITF14 encoder;
        encoder.createITF14(item->itfSourceText(), item->checkCode() != 0);
        const QString quiet(item->quietZone(), QLatin1Char('0'));
        const QString bearer(item->bearerBar() == 1 ? item->thickness() : 0, QLatin1Char('1'));
        return trimmedModules(bearer + quiet + encoder.moduleString() + quiet + bearer);
    }
    default: {
        const ZintSymbol &symbol = item->zintSymbol();
        QString modules;
        for (int column = 0; column < symbol.columns; ++column)
            modules += symbol.module(0, column) ? QLatin1Char('1') : QLatin1Char('0');
        return trimmedModules(modules);
    }
    }
}

// Dots a module at d dots a millimetre: the narrow bar rounded, at least one;
// without a narrow bar as many as fit the item's width.
int expectedModuleDots(const BarcodeItem *item, int dotsPerMM, const PictureScale &scale)
{
    if (item->hasModuleCount() && !item->density().isEmpty())
        return std::max(1, int(std::lround(item->density().toDouble() * dotsPerMM)));
    const int columns = item->zintSymbol().columns;
    return std::max(1, int(std::floor(item->w() * scale.scale / columns + 1e-6)));
}

// Dark and light along one row (or column) of the picture, from its first dark
// dot to its last: "1" dark, "0" light.
QString scanRow(const QImage &picture, int y)
{
    QString dots;
    for (int x = 0; x < picture.width(); ++x)
        dots += qGray(picture.pixel(x, y)) < 128 ? QLatin1Char('1') : QLatin1Char('0');
    return trimmedModules(dots);
}

QString scanColumn(const QImage &picture, int x)
{
    QString dots;
    for (int y = 0; y < picture.height(); ++y)
        dots += qGray(picture.pixel(x, y)) < 128 ? QLatin1Char('1') : QLatin1Char('0');
    return trimmedModules(dots);
}

QString widened(const QString &modules, int dots)
{
    QString widened;
    for (const QChar module : modules)
        widened += QString(dots, module);
    return widened;
}

// The first run of equal dots that is not a whole number of modules, or "".
QString brokenRun(const QString &dots, int moduleDots)
{
    int start = 0;
    for (int i = 1; i <= dots.size(); ++i) {
        if (i < dots.size() && dots.at(i) == dots.at(start))
            continue;
        if ((i - start) % moduleDots != 0)
            return QStringLiteral("a run of %1 dots at %2").arg(i - start).arg(start);
        start = i;
    }
    return QString();
}

// The symbol's row across the bars: a quarter down the item, where bars of
// every kind stand and ITF-14's top bearer has ended.
int barRow(const BarcodeItem *item, const PictureScale &scale)
{
    const QRectF box = item->sceneBoundingRect();
    return scale.row(box.top() + box.height() / 4);
}

// zbar needs white around a symbol; an item's own bitmap ends at its bars.
QImage withQuietZone(const QImage &picture, int dots)
{
    QImage framed(picture.width() + 2 * dots, picture.height() + 2 * dots, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.drawImage(dots, dots, picture);
    return framed;
}

// A band across the item's bars with the quiet zones beside them, as a
// scanner's line sees it: less for the decoders to search.
QImage acrossBars(const QImage &picture, const BarcodeItem *item, const PictureScale &scale)
{
    const double margin = LabelFixture::px(8);
    const QRectF box = item->sceneBoundingRect();
    const QRect dots(QPoint(scale.column(box.left() - margin), scale.row(box.top() + box.height() * 0.15)),
                     QPoint(scale.column(box.right() + margin), scale.row(box.top() + box.height() * 0.45)));
    return picture.copy(dots.intersected(picture.rect()));
}

// The printed dots as a scanner sees them: each dot a square of pixels. zbar
// misses many symbols whose modules are one pixel wide, and a printed dot is
// never that small in a scanner's view.
QImage asScanned(const QImage &picture)
{
    constexpr int kPixelsADot = 2;
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(picture.size() * kPixelsADot, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString reversed(const QString &text)
{
    QString turned = text;
    std::reverse(turned.begin(), turned.end());
    return turned;
}

struct PrintCase
{
    QString name;
    QImage picture;
};

// A failed case leaves its picture in the test's folder to look at.
void keepPicture(const PrintCase &printCase)
{
    QString name = printCase.name;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    printCase.picture.save(QStringLiteral("%1/dotgrid-%2.png")
                               .arg(qEnvironmentVariable("TESSRA_TEST_ROOT", QStringLiteral(".")), name));
}

} // namespace

// Command printers print exactly the dots they get: in the label's bitmap at
// 8 and 12 dots a millimetre every module of a one-dimensional symbol is a
// whole number of dots, every bar edge on a dot, and two independent decoders
// read the symbol back. The design view keeps its own drawing.
class BarcodeDotGridTest : public QObject
{
    Q_OBJECT

    void addRows(const char *name, int id, const QString &sample, const QStringList &sampleRead,
                 const QString &longText, const QStringList &longRead, const QStringList &options,
                 bool zbarReads, int zxingFormat, bool zxingAddOns, const QString &zxingSample,
                 const QString &zxingLong)
    {
        QTest::newRow(QStringLiteral("%1, sample").arg(QLatin1String(name)).toUtf8().constData())
            << id << sample << sampleRead << options << zbarReads << zxingFormat << zxingAddOns
            << zxingSample;
        if (longText.isEmpty())
            return;
        QTest::newRow(QStringLiteral("%1, long").arg(QLatin1String(name)).toUtf8().constData())
            << id << longText << longRead << options << zbarReads << zxingFormat << zxingAddOns << zxingLong;
    }

    // The print picture of every size at both densities, with the checks that
    // need no decoder already made.
    QList<PrintCase> printCases(int id, const QString &text)
    {
        QList<PrintCase> cases;
        for (int dotsPerMM : {8, 12}) {
            for (Size size : {Size::Default, Size::Narrowest}) {
                PrintLabel label(dotsPerMM);
                BarcodeItem *item = addItem(label, id, text, size);
                const QString name = QStringLiteral("%1 %2 %3 dots/mm")
                                         .arg(id)
                                         .arg(size == Size::Default ? "default" : "narrowest")
                                         .arg(dotsPerMM);
                if (!item->isContentValid()) {
                    QTest::qFail(qPrintable(name + QStringLiteral(": ") + item->contentError()), __FILE__,
                                 __LINE__);
                    return {};
                }
                PrintCase printCase{name, label.fixture.paper()->getDownloadImage(dotsPerMM)};
                if (!checkModules(printCase, item, label.fixture.paper(), dotsPerMM))
                    return {};
                const PictureScale scale(label.fixture.paper()->sceneBoundingRect(), printCase.picture);
                printCase.picture = acrossBars(printCase.picture, item, scale);
                cases.append(printCase);
            }
        }
        return cases;
    }

    bool checkModules(const PrintCase &printCase, const BarcodeItem *item, const PaperItem *paper,
                      int dotsPerMM)
    {
        const PictureScale scale(paper->sceneBoundingRect(), printCase.picture);
        const int moduleDots = expectedModuleDots(item, dotsPerMM, scale);
        const QString row = scanRow(printCase.picture, barRow(item, scale));
        const QString broken = brokenRun(row, moduleDots);
        const QString expected = widened(expectedModules(item), moduleDots);
        if (broken.isEmpty() && row == expected)
            return true;
        keepPicture(printCase);
        const QString why = !broken.isEmpty()
                                ? broken
                                : QStringLiteral("%1 dots across the bars, %2 expected (%3 a module)")
                                      .arg(row.size())
                                      .arg(expected.size())
                                      .arg(moduleDots);
        QTest::qFail(qPrintable(printCase.name + QStringLiteral(": ") + why), __FILE__, __LINE__);
        return false;
    }

private slots:
    void initTestCase()
    {
        if (!BarcodeScanner::available())
            QFAIL("zbarimg (zbar-tools) is needed to read symbols back");
    }

    void printedModulesAreWholeDotsAndReadBack_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("zbarRead");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("zbarReads");
        QTest::addColumn<int>("zxingFormat");
        QTest::addColumn<bool>("zxingAddOns");
        QTest::addColumn<QString>("zxingRead");

        using R = LinearCodeReader;
        addRows("Code 128", 20, "12345678", {"12345678"}, "Tessra-Label-2024", {"Tessra-Label-2024"}, {},
                true, R::Code128, false, "12345678", "Tessra-Label-2024");
        addRows("Code 128 set A", 500, "12345678", {"12345678"}, "TESSRA-LABEL-2024", {"TESSRA-LABEL-2024"},
                {}, true, R::Code128, false, "12345678", "TESSRA-LABEL-2024");
        addRows("Code 128 set B", 501, "12345678", {"12345678"}, "tessra-label-2024", {"tessra-label-2024"},
                {}, true, R::Code128, false, "12345678", "tessra-label-2024");
        addRows("Code 128 set C", 502, "12345678", {"12345678"}, "12345678901234567", {"012345678901234567"},
                {}, true, R::Code128, false, "12345678", "012345678901234567");
        addRows("GS1-128", 503, "12345678", {"12345678"}, "12345678901234567", {"012345678901234567"}, {},
                true, R::Code128, false, "12345678", "012345678901234567");
        addRows("Code 39", 8, "12345678", {"12345678"}, "TESSRA-LABEL-2024", {"TESSRA-LABEL-2024"}, {}, true,
                R::Code39, false, "12345678", "TESSRA-LABEL-2024");
        addRows("Code 93", 25, "12345678", {"12345678"}, "TESSRA-LABEL-2024", {"TESSRA-LABEL-2024"}, {}, true,
                R::Code93, false, "12345678", "TESSRA-LABEL-2024");
        addRows("EAN-13", 13, "123456789012", {"1234567890128"}, "4006381333931", {"4006381333931"}, {}, true,
                R::Ean13, false, "1234567890128", "4006381333931");
        addRows("EAN-13+2", 540, "12345678901234", {"1234567890128", "34"}, {}, {}, kAddOns, true, R::Ean13,
                true, "1234567890128 34", {});
        addRows("EAN-13+5", 541, "12345678901234567", {"1234567890128", "34567"}, {}, {}, kAddOns, true,
                R::Ean13, true, "1234567890128 34567", {});
        addRows("EAN-8", 60000, "1234567", {"12345670"}, "96385074", {"96385074"}, {}, true, R::Ean8, false,
                "12345670", "96385074");
        addRows("EAN-8+2", 520, "123456789", {"12345670", "89"}, {}, {}, kAddOns, true, R::Ean8, true,
                "12345670 89", {});
        addRows("EAN-8+5", 521, "123456789012", {"12345670", "89012"}, {}, {}, kAddOns, true, R::Ean8, true,
                "12345670 89012", {});
        addRows("UPC-E", 37, "123456", {"01234565"}, "0012342", {"00123424"}, kAsUpcE, true, R::UpcE, false,
                "01234565", "00123424");
        addRows("UPC-E+2", 560, "12345678", {"0012345000065", "78"}, {}, {}, kAddOns, true, R::UpcE, true,
                "01234565 78", {});
        addRows("UPC-E+5", 561, "12345678901", {"0012345000065", "78901"}, {}, {}, kAddOns, true, R::UpcE,
                true, "01234565 78901", {});
        addRows("UPC-A", 34, "12345678901", {"123456789012"}, "03600029145", {"036000291452"}, kAsUpcA, true,
                R::UpcA, false, "123456789012", "036000291452");
        addRows("UPC-A+2", 580, "1234567890123", {"0123456789012", "23"}, {}, {}, kAddOns, true, R::UpcA,
                true, "123456789012 23", {});
        addRows("UPC-A+5", 581, "1234567890123456", {"0123456789012", "23456"}, {}, {}, kAddOns, true,
                R::UpcA, true, "123456789012 23456", {});
        addRows("ITF-14", 89, "1234567890123", {"12345678901231"}, {}, {}, {}, true, R::Itf, false,
                "12345678901231", {});
        addRows("Interleaved 2 of 5", 3, "12345678", {"12345678"}, "12345678901234567",
                {"012345678901234567"}, {}, true, R::Itf, false, "12345678", "012345678901234567");
        addRows("Codabar", 18, "A12345678A", {"A12345678A"}, "A123456789012345B", {"A123456789012345B"}, {},
                true, R::Codabar, false, "A12345678A", "A123456789012345B");
        // Neither decoder reads Industrial 2 of 5: its modules are checked against zint's.
        addRows("Code25", 7, "12345678", {}, "12345678901234567", {}, {}, false, kNoZxingReader, false, {},
                {});
        addRows("GS1 DataBar", 29, "12345678", {"0100000123456784"}, "1234567890123", {"0112345678901231"},
                {}, true, R::DataBar, false, "00000123456784", "12345678901231");
    }

    void printedModulesAreWholeDotsAndReadBack()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QStringList, zbarRead);
        QFETCH(QStringList, options);
        QFETCH(bool, zbarReads);
        QFETCH(int, zxingFormat);
        QFETCH(bool, zxingAddOns);
        QFETCH(QString, zxingRead);

        const QList<PrintCase> cases = printCases(id, text);
        if (QTest::currentTestFailed())
            return;
        QList<QImage> pictures;
        for (const PrintCase &printCase : cases)
            pictures.append(asScanned(printCase.picture));
        QString error;
        const QList<QStringList> read =
            zbarReads ? BarcodeScanner::scanEach(pictures, options, &error) : QList<QStringList>();
        QStringList expected = zbarRead;
        expected.sort();
        for (int i = 0; i < cases.size(); ++i) {
            const PrintCase &printCase = cases.at(i);
            if (zbarReads && read.value(i) != expected) {
                keepPicture(printCase);
                QFAIL(qPrintable(QStringLiteral("%1: zbar read \"%2\" (%3)")
                                     .arg(printCase.name, read.value(i).join(QLatin1Char('|')), error)));
            }
            if (zxingFormat == kNoZxingReader)
                continue;
            const LinearCodeReader::Reading zxing =
                LinearCodeReader::read(pictures.at(i), LinearCodeReader::Format(zxingFormat), zxingAddOns);
            if (!zxing.found || zxing.text != zxingRead) {
                keepPicture(printCase);
                QFAIL(qPrintable(QStringLiteral("%1: ZXing read \"%2\"").arg(printCase.name, zxing.text)));
            }
        }
    }

    // Command printing's per-item bitmap shares the painting.
    void itemBitmapHasWholeDotModules_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("zbarRead");

        QTest::newRow("Code 128 at the narrowest narrow bar")
            << 20 << "Tessra-Label-2024" << int(Size::Narrowest) << "Tessra-Label-2024";
        QTest::newRow("EAN-13") << 13 << "123456789012" << int(Size::Default) << "1234567890128";
        QTest::newRow("ITF-14 in its bearer frame")
            << 89 << "1234567890123" << int(Size::Default) << "12345678901231";
        QTest::newRow("Codabar") << 18 << "A123456789012345B" << int(Size::Default) << "A123456789012345B";
    }

    void itemBitmapHasWholeDotModules()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(QString, zbarRead);

        for (int dotsPerMM : {8, 12}) {
            PrintLabel label(dotsPerMM);
            BarcodeItem *item = addItem(label, id, text, Size(size));
            const QImage picture = item->getItemImage(dotsPerMM);
            const PictureScale scale(item->sceneBoundingRect(), picture);
            const int moduleDots = expectedModuleDots(item, dotsPerMM, scale);
            QCOMPARE(scanRow(picture, barRow(item, scale)), widened(expectedModules(item), moduleDots));
            QCOMPARE(BarcodeScanner::scan(asScanned(withQuietZone(picture, 20 * moduleDots))), zbarRead);
        }
    }

    // A quarter turn runs the bars along the bitmap's columns, still on dots.
    void quarterTurnedSymbolStaysOnDots_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");

        QTest::newRow("Code 128") << 20 << "Tessra-Label-2024" << int(Size::Narrowest);
        QTest::newRow("Codabar") << 18 << "A123456789012345B" << int(Size::Default);
    }

    void quarterTurnedSymbolStaysOnDots()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(int, size);

        QList<QImage> pictures;
        for (int dotsPerMM : {8, 12}) {
            for (int degrees : {90, 270}) {
                PrintLabel label(dotsPerMM, 60);
                BarcodeItem *item = addItem(label, id, text, Size(size));
                item->setItemRotation(degrees);
                item->moveBy(0, LabelFixture::px(20));
                const QImage picture = label.fixture.paper()->getDownloadImage(dotsPerMM);
                const PictureScale scale(label.fixture.paper()->sceneBoundingRect(), picture);
                // The item's top, where the bars stand, turns to the right at 90
                // degrees and to the left at 270.
                const QRectF box = item->sceneBoundingRect();
                const double x = degrees == 90 ? box.right() - box.width() / 4 : box.left() + box.width() / 4;
                const QString column = scanColumn(picture, scale.column(x));
                const QString modules =
                    widened(expectedModules(item), expectedModuleDots(item, dotsPerMM, scale));
                const bool onDots = column == modules || column == reversed(modules);
                if (!onDots)
                    keepPicture(
                        {QStringLiteral("%1 turned %2 %3").arg(id).arg(degrees).arg(dotsPerMM), picture});
                QVERIFY2(onDots, qPrintable(QStringLiteral("%1 degrees at %2 dots/mm: %3 dots, %4 expected")
                                                .arg(degrees)
                                                .arg(dotsPerMM)
                                                .arg(column.size())
                                                .arg(modules.size())));
                const double margin = LabelFixture::px(8);
                const QRect around(
                    QPoint(scale.column(box.left() - margin), scale.row(box.top() - margin)),
                    QPoint(scale.column(box.right() + margin), scale.row(box.bottom() + margin)));
                pictures.append(asScanned(picture.copy(around.intersected(picture.rect()))));
            }
        }
        QString error;
        const QList<QStringList> read = BarcodeScanner::scanEach(pictures, {}, &error);
        QCOMPARE(read.size(), pictures.size());
        for (const QStringList &symbols : read)
            QVERIFY2(symbols == QStringList{text},
                     qPrintable(symbols.join(QLatin1Char('|')) + QLatin1Char(' ') + error));
    }

    // The design view draws the narrow bar's true width, whatever a print did.
    void designPictureKeepsItsDrawing()
    {
        PrintLabel label(12);
        PaperItem *paper = label.fixture.paper();
        BarcodeItem *item = addItem(label, 20, "Tessra-Label-2024", Size::Narrowest);
        const QSize size = paper->getDownloadImage(12).size();
        const QImage before = designPicture(paper, size);
        const QImage printed = paper->getDownloadImage(12);
        QCOMPARE(designPicture(paper, size), before);

        // 0.08458 mm is 1.015 dots: the design's bars drift off the dots, the
        // printed ones take one dot a module.
        const PictureScale scale(paper->sceneBoundingRect(), printed);
        const int row = barRow(item, scale);
        const int modules = int(expectedModules(item).size());
        const double trueWidth = modules * item->density().toDouble() * 12;
        QVERIFY(trueWidth - modules > 3);
        QVERIFY(std::abs(scanRow(before, row).size() - trueWidth) <= 1.5);
        QCOMPARE(int(scanRow(printed, row).size()), modules);
    }
};
TESSRA_TEST(BarcodeDotGridTest)

#include "BarcodeDotGridTest.moc"
