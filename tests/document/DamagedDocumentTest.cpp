/*
 * Feeds damaged or hostile label documents through the program's readers and checks what opens. It
 * checks that paper settings are clamped to the dialog's limits and logged, that every held length
 * stays finite and bounded, and that groups nested past the bound are refused before a tree is
 * built. It also checks that line types past the styles draw solid and that oversized tables are
 * cut to what a table holds. OpenedLabel reads through IOManager's paper and draw-object parsers,
 * as printing and export do. OpenedTab reads through parseXmlDocument into one shared DocumentTabs
 * window, which picks a reader by version. Many cases then save with DocumentWriter, reopen the
 * saved text and require the same label, while init and cleanup redirect and restore the log so
 * each case sees only its own messages.
 */
#include "BaseGraph.h"
#include "DocumentCheck.h"
#include "DocumentFile.h"
#include "DocumentTabs.h"
#include "DocumentValue.h"
#include "DocumentWriter.h"
#include "DrawObjectReader.h"
#include "IOManager.h"
#include "Log.h"
#include "PaperItem.h"
#include "PaperLimits.h"
#include "PaperProperty.h"
#include "RectItem.h"
#include "TableItem.h"
#include "TestRegistry.h"
#include "UnitConversion.h"

#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// The resolution given to both the paper record and the draw-object parser.
// verifyHeldValuesInRange converts the millimetre bound to pixels at this same value.
constexpr double kDpi = 96.0;

const QString kCurrentVersion = QStringLiteral("3.2.5");
// The older layout, read by a reader of its own; its lengths are pixels.
const QString kVersion2 = QStringLiteral("2.0.1");

// A label document as a damaged disk or a hostile sender might hand one over:
// a paper with the given attributes holding the given item elements.
QString labelDocument(const QString &paperAttributes, const QString &objects = QString(),
                      const QString &version = kCurrentVersion)
{
    // %1 is the paper's attributes, %2 the item elements and %3 the version. The source is always
    // 'pc'.
    return QStringLiteral("<Tessra version='%3' source='pc'><paper %1><labelobjects>%2</labelobjects>"
                          "</paper></Tessra>")
        .arg(paperAttributes, objects, version);
}

// A 40 × 30 mm, one-column paper. verifyItemsInRange and most picture checks assume exactly these
// sizes.
const QString kSoundPaper = QStringLiteral("w='40' h='30' colcount='1' shapeindex='1'");
// A single small rectangle, so every damaged-paper case still has one item to lay out.
const QString kOneRectangle = QStringLiteral("<drawobj itemtype='2' l='1' t='1' w='5' h='5'/>");

// The same from another writer: a mobile app, or one that names no source.
QString labelDocumentFrom(const QString &source, const QString &objects)
{
    // A null source omits the attribute entirely, giving the "no source" document. A non-null
    // empty string would instead write source=''.
    const QString named = source.isNull() ? QString() : QStringLiteral(" source='%1'").arg(source);
    return QStringLiteral(
               "<Tessra version='3.2.5'%1><paper %2><labelobjects>%3</labelobjects></paper></Tessra>")
        .arg(named, kSoundPaper, objects);
}

// A label read the way the print and export scenes read one, through the
// program's entry points.
struct OpenedLabel
{
    // Items added to the scene are deleted with it, so the paper and everything parsed under it
    // live exactly as long as the OpenedLabel.
    std::unique_ptr<QGraphicsScene> scene = std::make_unique<QGraphicsScene>();
    PaperItem *paper = nullptr;
    PaperProperty record;
    // Set only when both the streaming nesting check and DrawObjectReader's group check accept the
    // document.
    bool readable = false;

    explicit OpenedLabel(const QString &text)
    {
        // Nesting past the bound is refused by a streaming pass before any
        // tree is built; the paper alone is then read.
        const bool shallow = DocumentCheck::isReadable(text.toUtf8());
        // When the streaming check refuses the text, everything from the first <labelobjects> to
        // the last </labelobjects> is replaced by an empty element. The DOM parser then never
        // builds the deep tree, and the paper alone is read. DotMatchesEverythingOption lets the
        // pattern cross line breaks.
        QString parsed = text;
        if (!shallow)
            parsed.replace(QRegularExpression(QStringLiteral("<labelobjects>.*</labelobjects>"),
                                              QRegularExpression::DotMatchesEverythingOption),
                           QStringLiteral("<labelobjects/>"));
        QDomDocument document;
        // Text that does not parse as XML leaves paper null and readable false.
        if (!document.setContent(parsed))
            return;
        const QDomElement root = document.firstChildElement(QStringLiteral("Tessra"));
        const QDomElement paperElement = root.firstChildElement(QStringLiteral("paper"));
        const QDomElement objects = paperElement.firstChildElement(QStringLiteral("labelobjects"));
        // Both resolutions are set before the attributes are parsed, so the record handed to the
        // paper carries them.
        record.dpi = kDpi;
        record.fontdpi = kDpi;
        IOManager::instance()->parsePaperAttributes(paperElement, record);
        paper = new PaperItem;
        scene->addItem(paper);
        paper->setPaperProperty(record);
        // The object parse below still runs when this is false. The nesting tests then expect it
        // to add nothing to the paper.
        readable = shallow && DrawObjectReader::nestingIsReadable(objects);
        IOManager::instance()->parseDrawObjects(objects, paper, root.attribute(QStringLiteral("version")),
                                                root.attribute(QStringLiteral("source")), kDpi, true, 0);
    }
};

// A label opened as a user opens a file: through the document parse into a
// new design tab of one main window, whichever reader its version picks.
// One main window for every case: making one per case costs more than the reads.
std::unique_ptr<DocumentTabs> &sharedTabs()
{
    // A function-local static, created on the first OpenedTab and released by cleanupTestCase.
    // Every case therefore shares one window and keeps adding tabs to it.
    static std::unique_ptr<DocumentTabs> tabs;
    return tabs;
}

struct OpenedTab
{
    PaperItem *paper = nullptr;

    explicit OpenedTab(const QString &text)
    {
        if (!sharedTabs())
            sharedTabs() = std::make_unique<DocumentTabs>();
        QDomDocument document;
        // parseXmlDocument opens the document as a new design tab. On success, the tab just opened
        // is the last one, so its paper is taken from lastPaper().
        if (document.setContent(text) &&
            IOManager::instance()->parseXmlDocument(document, QVariantMap{{"docType", 0}, {"fileName", "damaged"}}))
            paper = sharedTabs()->lastPaper();
    }
};

// Converts with the dpi held by the item's own paper. Items read at different resolutions, as
// version-2 and current documents are, can then be compared in millimetres.
double inMillimetres(const BaseItem *item, double pixels)
{
    return UnitConversion::itemPixelToMM(pixels, item->getPaperItem()->property("dpi").toDouble());
}

// Depth-first and pre-order: a group is listed before its children. The innermost rectangle of
// nested groups is therefore the last item.
void collectItems(const QGraphicsItem *node, QList<BaseItem *> &items)
{
    for (QGraphicsItem *child : node->childItems()) {
        if (auto *item = dynamic_cast<BaseItem *>(child))
            items.append(item);
        collectItems(child, items);
    }
}

// The sizes of the three pictures a label gives: its 1-bit print image at 8
// and 12 dots per millimetre and its preview picture, long side 1000.
void verifyPictureSizes(PaperItem *paper, double widthMM, double heightMM)
{
    // At 8 and 12 dots per millimetre, the 40 mm paper gives 320 and 480 pixels across. Each side
    // may be off by one pixel.
    for (const int dots : {8, 12}) {
        const QImage mono = paper->getDownloadImage(dots);
        QCOMPARE(mono.format(), QImage::Format_Mono);
        QVERIFY2(std::abs(mono.width() - dots * widthMM) <= 1, qPrintable(QString::number(mono.width())));
        QVERIFY2(std::abs(mono.height() - dots * heightMM) <= 1, qPrintable(QString::number(mono.height())));
    }
    const QImage preview = paper->getPaperImage();
    // The preview's long side is 1000. For example, 40 × 30 mm gives 1000 × 750.
    QCOMPARE(std::max(preview.width(), preview.height()), 1000);
    // The short side follows the label's proportions, to the whole pixel.
    const double longSide = std::max(widthMM, heightMM);
    QVERIFY(std::abs(preview.width() - 1000 * widthMM / longSide) <= 1);
    QVERIFY(std::abs(preview.height() - 1000 * heightMM / longSide) <= 1);
}

bool within(double value, double limit)
{
    // NaN and both infinities fail isfinite, so an unclamped damaged value fails here even though
    // comparisons with NaN are always false.
    return std::isfinite(value) && std::abs(value) <= limit;
}

// What a save would write: every held length finite and of a size a label
// can use.
void verifyHeldValuesInRange(const QList<BaseItem *> &items)
{
    // The item's position and size are held in pixels. The bound is therefore the largest length
    // in millimetres converted at 96 dpi, then multiplied by four.
    const double lengthPixels = UnitConversion::itemMMToPixel(DocumentValue::kMaxLengthMM, kDpi);
    // Corrections of mobile and early documents add a few lengths together.
    const double geometryLimit = 4 * lengthPixels;
    for (const BaseItem *item : items) {
        const QString kind = QString::fromLatin1(item->metaObject()->className());
        QVERIFY2(within(item->x(), geometryLimit), qPrintable(kind));
        QVERIFY2(within(item->y(), geometryLimit), qPrintable(kind));
        QVERIFY2(within(item->w(), geometryLimit), qPrintable(kind));
        QVERIFY2(within(item->h(), geometryLimit), qPrintable(kind));
        // Only line items hold these properties. On other items the QVariant is invalid, and the
        // check is skipped.
        for (const char *length : {"lineStartX", "lineStartY", "lineLength"}) {
            const QVariant value = item->property(length);
            if (value.isValid())
                QVERIFY2(within(value.toDouble(), geometryLimit), qPrintable(kind + " " + length));
        }
        // These sizes are held in millimetres, so they are compared with the millimetre bound
        // directly, not the pixel one.
        for (const char *size : {"linewidth", "radius", "fontsize", "textoffset", "tablelinewidth"}) {
            const QVariant value = item->property(size);
            if (value.isValid())
                QVERIFY2(within(value.toDouble(), DocumentValue::kMaxLengthMM),
                         qPrintable(kind + " " + size));
        }
        // A stroke width must also not be negative, so a damaged value such as '-inf' cannot come
        // back as a large negative width.
        const QVariant stroke = item->property("linewidth");
        if (stroke.isValid())
            QVERIFY2(stroke.toDouble() >= 0, qPrintable(kind));
    }
}

// The items of a label opened from itemsWith(), on the sound 40 × 30 mm paper.
void verifyItemsInRange(PaperItem *paper, int count)
{
    QList<BaseItem *> items;
    collectItems(paper, items);
    // When every element of itemsWith() is read, the count equals the number of drawobj elements
    // it wrote.
    QCOMPARE(items.size(), count);
    verifyHeldValuesInRange(items);
    verifyPictureSizes(paper, 40, 30);
}

void verifyPaperInRange(const PaperItem *paper)
{
    QVERIFY(paper->w() >= PaperLimits::kMinSizeMM && paper->w() <= PaperLimits::kMaxSizeMM);
    QVERIFY(paper->h() >= PaperLimits::kMinSizeMM && paper->h() <= PaperLimits::kMaxSizeMM);
    QVERIFY(paper->colcount() >= PaperLimits::kMinColumns && paper->colcount() <= PaperLimits::kMaxColumns);
    QVERIFY(paper->colspacing() >= 0 && paper->colspacing() <= PaperLimits::kMaxGapMM);
    QVERIFY(std::abs(paper->horoffset()) <= PaperLimits::kMaxOffsetMM);
    QVERIFY(std::abs(paper->veroffset()) <= PaperLimits::kMaxOffsetMM);
}

// One item of every drawn kind, each carrying the damaged attribute in place
// of its sound value. Shapes and lines are dashed, where a long outline costs
// the stroker most.
QString itemsWith(const QString &attribute, const QString &value)
{
    // Every item gets all eight attributes. The one named by attribute gets the damaged value
    // instead, e.g. "w" with "nan" gives w='nan' on every item while the others keep their sound
    // values.
    const QList<std::pair<QString, QString>> sound = {
        {"l", "5"},           {"t", "5"},      {"w", "10"},       {"h", "8"},
        {"linewidth", "0.5"}, {"radius", "2"}, {"fontsize", "9"}, {"linelength", "10"},
    };
    QString common;
    for (const auto &[name, soundValue] : sound)
        common += QStringLiteral(" %1='%2'").arg(name, name == attribute ? value : soundValue);
    const QString text = QStringLiteral("<textlist><text value='12345'/></textlist>");
    // Rectangle, ellipse and triangle (types 2, 3 and 4) and the line (type 1) are dashed. The
    // text, barcode and code get one five-digit segment so they have something to measure. The
    // table is given two rows and two columns.
    return QStringLiteral(
               "<drawobj itemtype='2' linetype='1'%1/>"
               "<drawobj itemtype='3' linetype='1'%1/>"
               "<drawobj itemtype='4' linetype='1'%1/>"
               "<drawobj itemtype='1' linetype='1' linestartx='5' linestarty='5' linedegree='0'%1/>"
               "<drawobj itemtype='5'%1>%2</drawobj>"
               "<drawobj itemtype='7' barcodetype='CODE_128'%1>%2</drawobj>"
               "<drawobj itemtype='8' barcodetype='QR_CODE'%1>%2</drawobj>"
               "<drawobj itemtype='12' row='2' column='2'%1/>")
        .arg(common, text);
}

// A list held by the second read keeps the first read's values at its front:
// a save writes every list whole, the shorter ones padded to the longest.
bool keepsTheFront(const QVariant &first, const QVariant &second)
{
    // Lists compare only the first read's length of the second read's list, e.g. {1} against {1,
    // 0} passes. Doubles compare within 1e-3, and every other type compares exactly.
    if (first.userType() == qMetaTypeId<QList<int>>())
        return second.value<QList<int>>().mid(0, first.value<QList<int>>().size()) ==
               first.value<QList<int>>();
    if (first.userType() == qMetaTypeId<QList<bool>>())
        return second.value<QList<bool>>().mid(0, first.value<QList<bool>>().size()) ==
               first.value<QList<bool>>();
    if (first.userType() == QMetaType::QStringList)
        return second.toStringList().mid(0, first.toStringList().size()) == first.toStringList();
    if (first.userType() == QMetaType::Double)
        return std::abs(first.toDouble() - second.toDouble()) < 1e-3;
    return first == second;
}

QString saved(const OpenedLabel &label)
{
    // Only the paper's direct children are passed. Nested items are written through the groups
    // that hold them.
    return DocumentWriter::toXmlString(label.paper, label.paper->childItems());
}

// depth groups, each wrapping the next, around one rectangle. For example, depth 2 gives group,
// group, rectangle, which reads as three items.
QString nestedGroups(int depth)
{
    QString text;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("<drawobj itemtype='11' l='1' t='1' w='20' h='20'><objects>");
    text += QStringLiteral("<drawobj itemtype='2' l='1' t='1' w='5' h='5'/>");
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("</objects></drawobj>");
    return text;
}

} // namespace

class DamagedDocumentTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_logDir;
    // The log configuration in force before each case, restored in cleanup so the redirection does
    // not outlast the case.
    LogConfig m_savedLog;

    QByteArray logText() const
    {
        // A missing log file reads as empty, so a "contains" check fails plainly instead of
        // stopping on an open error.
        QFile file(m_logDir.filePath(QStringLiteral("hxdebug.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The paper of the current row of the damaged-paper table, as opened.
    void verifyClampedPaper(PaperItem *paper) const
    {
        // Reads the current data row, so this may only be called from test functions whose data
        // table has these three columns.
        QFETCH(double, widthMM);
        QFETCH(double, heightMM);
        QFETCH(int, columns);
        QCOMPARE(paper->w(), widthMM);
        QCOMPARE(paper->h(), heightMM);
        QCOMPARE(paper->colcount(), columns);
        verifyPaperInRange(paper);
        verifyPictureSizes(paper, widthMM, heightMM);
        // Clamping alone is not enough: the change must also be logged.
        QVERIFY2(logText().contains("paper settings out of range"), logText().constData());
    }

private slots:
    void init()
    {
        m_savedLog = logConfig();
        // The old log is removed before redirecting, so a log check cannot pass on text left by an
        // earlier case.
        QFile::remove(m_logDir.filePath(QStringLiteral("hxdebug.log")));
        logConfig().setDirectory(m_logDir.path().toUtf8().constData());
    }

    void cleanup() { logConfig() = m_savedLog; }
    void cleanupTestCase() { sharedTabs().reset(); }

    void damagedPaperOpensClampedToTheDialogsRange_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<double>("widthMM");
        QTest::addColumn<double>("heightMM");
        QTest::addColumn<int>("columns");
        // Each damaged text is paired with its clamped value. 1e9 clamps to 500, and non-finite,
        // negative, zero or vanishing sizes clamp to 1. Width and height get separate rows, with
        // the other side sound.
        const QList<std::pair<QString, double>> sizes = {
            {"NaN", 1},         {"inf", 1}, {"-inf", 1},  {"-1e308", 1},
            {"-2147483648", 1}, {"0", 1},   {"1e9", 500}, {"1e-300", 1},
        };
        for (const auto &[text, clamped] : sizes) {
            QTest::addRow("w %s", qPrintable(text))
                << QStringLiteral("w='%1' h='30' colcount='1'").arg(text) << clamped << 30.0 << 1;
            QTest::addRow("h %s", qPrintable(text))
                << QStringLiteral("w='40' h='%1' colcount='1'").arg(text) << 40.0 << clamped << 1;
        }
        QTest::newRow("colcount -5") << "w='40' h='30' colcount='-5'" << 40.0 << 30.0 << 1;
        // The integer one million clamps to 10 columns. The row written as the real 1e6 expects 1
        // instead.
        QTest::newRow("colcount 1e6") << "w='40' h='30' colcount='1000000'" << 40.0 << 30.0 << 10;
        QTest::newRow("colcount 1e6 as a real") << "w='40' h='30' colcount='1e6'" << 40.0 << 30.0 << 1;
        // Columns stay 2. The gap and offsets are judged only by verifyPaperInRange's bounds.
        QTest::newRow("gap and offsets beyond the dialog")
            << "w='40' h='30' colcount='2' colspacing='99999' horoffset='1e300' veroffset='-inf'" << 40.0
            << 30.0 << 2;
    }
    void damagedPaperOpensClampedToTheDialogsRange()
    {
        QFETCH(QString, paper);
        OpenedLabel label(labelDocument(paper, kOneRectangle));
        // The paper was damaged, not the nesting, so the document must still count as readable.
        QVERIFY(label.readable);
        verifyClampedPaper(label.paper);
    }

    void soundPaperIsNeitherChangedNorLogged()
    {
        OpenedLabel label(labelDocument(
            "w='60' h='40.5' colcount='3' colspacing='2' horoffset='-1.5' veroffset='10' shapeindex='0'"));
        QCOMPARE(label.paper->w(), 60.0);
        QCOMPARE(label.paper->h(), 40.5);
        QCOMPARE(label.paper->colcount(), 3);
        QCOMPARE(label.paper->colspacing(), 2);
        QCOMPARE(label.paper->horoffset(), -1.5);
        QCOMPARE(label.paper->veroffset(), 10.0);
        // A sound paper must produce no "out of range" message of any kind.
        QVERIFY(!logText().contains("out of range"));
    }

    void damagedItemGeometryOpensWithinALabelsBound_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        // Eight attributes times four damaged values gives thirty-two rows.
        for (const char *attribute : {"l", "t", "w", "h", "linewidth", "radius", "fontsize", "linelength"})
            for (const char *value : {"nan", "inf", "-1e308", "1e12"})
                QTest::addRow("%s %s", attribute, value) << QString(attribute) << QString(value);
    }
    void damagedItemGeometryOpensWithinALabelsBound()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        OpenedLabel label(labelDocument(kSoundPaper, itemsWith(attribute, value)));
        // All eight items must open, however damaged the one attribute is.
        verifyItemsInRange(label.paper, 8);
    }

    void hugeDashedOutlinesRenderAtTheLabelsSize_data()
    {
        QTest::addColumn<QString>("item");
        // A billion-unit square with a dashed outline. The item must come out clamped, and its
        // pictures must still be the paper's size.
        const QString huge = QStringLiteral("l='0' t='0' w='1e9' h='1e9' linetype='1' linewidth='0.3'");
        QTest::newRow("rectangle") << QStringLiteral("<drawobj itemtype='2' %1/>").arg(huge);
        QTest::newRow("ellipse") << QStringLiteral("<drawobj itemtype='3' %1/>").arg(huge);
        QTest::newRow("triangle") << QStringLiteral("<drawobj itemtype='4' %1/>").arg(huge);
        QTest::newRow("line") << QStringLiteral("<drawobj itemtype='1' %1 linestartx='0' linestarty='0' "
                                                "linelength='1e9' linedegree='45'/>")
                                     .arg(huge);
        // A NaN corner radius on a rectangle of the same huge size.
        QTest::newRow("rounded rectangle")
            << QStringLiteral("<drawobj itemtype='2' %1 radius='nan'/>").arg(huge);
    }
    void hugeDashedOutlinesRenderAtTheLabelsSize()
    {
        QFETCH(QString, item);
        OpenedLabel label(labelDocument(kSoundPaper, item));
        QList<BaseItem *> items;
        collectItems(label.paper, items);
        QCOMPARE(items.size(), 1);
        verifyHeldValuesInRange(items);
        verifyPictureSizes(label.paper, 40, 30);
    }

    // The older layout's own reader keeps the same bounds.
    void version2DamagedPaperOpensClampedToTheDialogsRange_data()
    {
        // Reuses the current layout's damaged-paper table, so both readers are held to the same
        // clamped values.
        damagedPaperOpensClampedToTheDialogsRange_data();
    }
    void version2DamagedPaperOpensClampedToTheDialogsRange()
    {
        QFETCH(QString, paper);
        // Opened through the tab path, since only parseXmlDocument picks the version-2 reader.
        OpenedTab label(labelDocument(paper, kOneRectangle, kVersion2));
        QVERIFY(label.paper);
        verifyClampedPaper(label.paper);
    }

    void version2DamagedItemGeometryOpensWithinALabelsBound_data()
    {
        damagedItemGeometryOpensWithinALabelsBound_data();
    }
    void version2DamagedItemGeometryOpensWithinALabelsBound()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        OpenedTab label(labelDocument(kSoundPaper, itemsWith(attribute, value), kVersion2));
        QVERIFY(label.paper);
        // Tables are not part of these documents.
        verifyItemsInRange(label.paper, 7);
    }

    // What was kept within bounds is what a save writes: reopening the saved
    // text gives the same label, bounds and all.
    void clampedLabelSavedAndReadAgainKeepsTheClampedValues_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("current") << kCurrentVersion;
        QTest::newRow("2.0") << kVersion2;
    }
    void clampedLabelSavedAndReadAgainKeepsTheClampedValues()
    {
        QFETCH(QString, version);
        // A billion-unit width, a NaN height, a million columns and a huge offset. These are
        // expected to become the largest size, the smallest size, the most columns and the largest
        // offset.
        const QString damagedPaper = QStringLiteral("w='1e9' h='nan' colcount='1000000' horoffset='1e300'");
        // Two full sets from itemsWith(): every kind with a huge width, and every kind with a
        // negative infinite stroke.
        OpenedTab first(labelDocument(damagedPaper, itemsWith("w", "1e12") + itemsWith("linewidth", "-inf"),
                                      version));
        QVERIFY(first.paper);
        QCOMPARE(first.paper->w(), PaperLimits::kMaxSizeMM);
        QCOMPARE(first.paper->h(), PaperLimits::kMinSizeMM);
        QCOMPARE(first.paper->colcount(), PaperLimits::kMaxColumns);
        const QString saved = DocumentWriter::toXmlString(first.paper, first.paper->childItems());

        // The saved text is reopened through the tab path, so its reader is chosen by whatever
        // version the writer wrote.
        OpenedTab second(saved);
        QVERIFY(second.paper);
        QCOMPARE(second.paper->w(), PaperLimits::kMaxSizeMM);
        QCOMPARE(second.paper->h(), PaperLimits::kMinSizeMM);
        QCOMPARE(second.paper->colcount(), PaperLimits::kMaxColumns);
        QCOMPARE(second.paper->horoffset(), PaperLimits::kMaxOffsetMM);
        QList<BaseItem *> firstItems;
        QList<BaseItem *> secondItems;
        collectItems(first.paper, firstItems);
        collectItems(second.paper, secondItems);
        QCOMPARE(secondItems.size(), firstItems.size());
        verifyHeldValuesInRange(secondItems);
        for (int i = 0; i < firstItems.size(); ++i) {
            const QString kind = QString::fromLatin1(firstItems.at(i)->metaObject()->className());
            // Texts and codes measure themselves at the resolution a version is read with.
            if (firstItems.at(i)->property("itemtype").toInt() > 4)
                continue;
            // Millimetres written with a few decimals come back to within a hundredth.
            const BaseItem *before = firstItems.at(i);
            const BaseItem *after = secondItems.at(i);
            QVERIFY2(std::abs(inMillimetres(after, after->w()) - inMillimetres(before, before->w())) < 0.01,
                     qPrintable(kind));
            QVERIFY2(std::abs(inMillimetres(after, after->x()) - inMillimetres(before, before->x())) < 0.01,
                     qPrintable(kind));
            // The stroke width must come back exactly, not just within a hundredth.
            QCOMPARE(secondItems.at(i)->property("linewidth"), firstItems.at(i)->property("linewidth"));
        }
        // A second save of the reopened label writes the same document; an older
        // document's first save converts it (resolution, measured texts) instead.
        if (version == kCurrentVersion)
            QCOMPARE(DocumentTabs::withoutPreview(
                         DocumentWriter::toXmlString(second.paper, second.paper->childItems())),
                     DocumentTabs::withoutPreview(saved));
    }

    void groupsNestedBeyondTheBoundAreRefusedWhole()
    {
        // Ten thousand nested groups, far past the bound.
        OpenedLabel label(labelDocument(kSoundPaper, nestedGroups(10000)));
        QVERIFY(!label.readable);
        // Nothing half built: not one item of the document is on the paper.
        QVERIFY(label.paper->childItems().isEmpty());
        // The refusal must be logged with the bound in its message.
        QVERIFY2(logText().contains("groups nested deeper than 64"), logText().constData());
        verifyPictureSizes(label.paper, 40, 30);
    }

    void groupsNestedUpToTheBoundAreRead()
    {
        // Exactly kMaxGroupDepth groups: every group and the innermost rectangle must open, so
        // there are kMaxGroupDepth + 1 items.
        OpenedLabel label(labelDocument(kSoundPaper, nestedGroups(DrawObjectReader::kMaxGroupDepth)));
        QVERIFY(label.readable);
        QList<BaseItem *> items;
        collectItems(label.paper, items);
        QCOMPARE(items.size(), DrawObjectReader::kMaxGroupDepth + 1);
        QVERIFY(qobject_cast<RectItem *>(items.last()));
        verifyPictureSizes(label.paper, 40, 30);

        // One level more is refused whole. The paper then holds no items at all.
        OpenedLabel deeper(labelDocument(kSoundPaper, nestedGroups(DrawObjectReader::kMaxGroupDepth + 1)));
        QVERIFY(!deeper.readable);
        QVERIFY(deeper.paper->childItems().isEmpty());
    }

    void aSaveReopensAsTheFirstOpenShowedIt_data()
    {
        QTest::addColumn<QString>("document");
        // Two segments with distinct prompt names, indexes and key input, which a save must not
        // reorder or merge.
        const QString prompts = QStringLiteral(
            "<drawobj itemtype='5' l='5' t='5' w='20' h='5' fontsize='9' datasource='0' keyinput='0'>"
            "<textlist><text value='ab' datasource='0' keyinput='0' promptname='first' promptindex='0'/>"
            "<text value='cd' datasource='0' keyinput='1' promptname='second' promptindex='1'/></textlist>"
            "</drawobj>");
        QTest::newRow("android prompts") << labelDocumentFrom("android", prompts);
        QTest::newRow("ios prompts") << labelDocumentFrom("ios", prompts);
        QTest::newRow("text of no source") << labelDocumentFrom(
            QString(),
            "<drawobj itemtype='5' l='5' t='5' w='20' h='5' fontsize='9' stretch='0' alignment='1'>"
            "<textlist><text value='12345'/></textlist></drawobj>");
        // An ios rectangle turned 90 degrees with its position near the bound. Whatever correction
        // the first open applies, a save of it must reopen unchanged.
        QTest::newRow("ios item turned past the bound") << labelDocumentFrom(
            "ios", "<drawobj itemtype='2' l='1990' t='1995' w='11' h='9' rotate='90' linewidth='0.5'/>");
        QTest::newRow("android line framed past the bound") << labelDocumentFrom(
            "android", "<drawobj itemtype='1' l='1999' t='1999.9' w='30' h='4' iconwidth='1' linewidth='1' "
                       "linestartx='0' linestarty='0' linelength='30' linedegree='0'/>");
        // Line types far outside the styles in both directions, on a rectangle and a line.
        QTest::newRow("linetypes past the styles") << labelDocumentFrom(
            "pc", "<drawobj itemtype='2' l='1' t='1' w='9' h='9' linetype='2147483647'/>"
                  "<drawobj itemtype='1' l='1' t='1' w='9' h='1' linetype='-5' linestartx='1' linestarty='1' "
                  "linelength='9' linedegree='0'/>");
    }
    void aSaveReopensAsTheFirstOpenShowedIt()
    {
        QFETCH(QString, document);
        // The first save may differ from the source document, but it is a fixed point: reopening
        // and saving it again, twice, gives the same text.
        const OpenedLabel first(document);
        const QString firstSave = saved(first);
        const OpenedLabel second(firstSave);
        const QString secondSave = saved(second);
        QCOMPARE(secondSave, firstSave);
        QCOMPARE(saved(OpenedLabel(secondSave)), secondSave);

        QList<BaseItem *> before;
        QList<BaseItem *> after;
        collectItems(first.paper, before);
        collectItems(second.paper, after);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            QCOMPARE(after.at(i)->pos(), before.at(i)->pos());
            // Each property a save writes must keep, at the front of any list, what the first open
            // held.
            for (const char *name : before.at(i)->getSavedPropertyNames()) {
                const QVariant held = before.at(i)->property(name);
                QVERIFY2(keepsTheFront(held, after.at(i)->property(name)),
                         qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), held.toString())));
            }
        }
        verifyHeldValuesInRange(after);
    }

    // The phone joins its text's segments into one: the prompts are that one
    // segment's, on the first open and on the reopened save alike, and the
    // save adds no empty segment of its own.
    void mobilePromptsReopenAsTheFirstOpenShowedThem()
    {
        // Two keyed segments with two prompts. The first open joins them into "abcd" and keeps
        // only the first segment's prompt index and name.
        const OpenedLabel first(labelDocumentFrom(
            "android",
            "<drawobj itemtype='5' l='5' t='5' w='20' h='5' fontsize='9'><textlist>"
            "<text value='ab' keyinput='1' promptname='first' promptindex='1'/>"
            "<text value='cd' keyinput='1' promptname='second' promptindex='2'/></textlist></drawobj>"));
        const OpenedLabel second(saved(first));
        // The first open and the reopened save must show exactly the same single segment.
        for (const OpenedLabel *label : {&first, &second}) {
            QList<BaseItem *> items;
            collectItems(label->paper, items);
            QCOMPARE(items.size(), 1);
            QCOMPARE(items.first()->property("textlist").toStringList(), QStringList{"abcd"});
            QCOMPARE(items.first()->property("keyinputlist").value<QList<int>>(), (QList<int>{1}));
            QCOMPARE(items.first()->property("promptindexlist").value<QList<int>>(), (QList<int>{1}));
            QCOMPARE(items.first()->property("promptnamelist").toStringList(), (QStringList{"first"}));
        }
    }

    void linetypesPastTheStylesDrawSolid()
    {
        // The first four line types are out of range (the int maximum, the int minimum, 5 and 99)
        // and must read as 0. The last, 4, is a valid style and is kept.
        OpenedLabel label(labelDocument(
            kSoundPaper, "<drawobj itemtype='2' l='1' t='1' w='9' h='9' linetype='2147483647'/>"
                         "<drawobj itemtype='3' l='1' t='1' w='9' h='9' linetype='-2147483648'/>"
                         "<drawobj itemtype='4' l='1' t='1' w='9' h='9' linetype='5'/>"
                         "<drawobj itemtype='1' l='1' t='1' w='9' h='1' linetype='99' linestartx='1' "
                         "linestarty='1' linelength='9' linedegree='0'/>"
                         "<drawobj itemtype='2' l='1' t='1' w='9' h='9' linetype='4'/>"));
        QList<BaseItem *> items;
        collectItems(label.paper, items);
        QCOMPARE(items.size(), 5);
        for (int i = 0; i < items.size(); ++i) {
            auto *graph = qobject_cast<BaseGraph *>(items.at(i));
            QVERIFY(graph);
            QCOMPARE(graph->linetype(), i < 4 ? 0 : 4);
            // The print pen must match the held type: solid for the four clamped items and
            // dash-dot-dot for style 4.
            QCOMPARE(int(graph->printPen(8).style()), i < 4 ? int(Qt::SolidLine) : int(Qt::DashDotDotLine));
        }
        verifyPictureSizes(label.paper, 40, 30);
    }

    void deepNestingIsRefusedBeforeATreeIsBuilt_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("readable");
        // Repeats the opening tag depth times, then the closing tag depth times, giving one chain
        // nested depth deep.
        const auto deep = [](const QString &open, const QString &close, int depth) {
            return labelDocument(kSoundPaper, open.repeated(depth) + close.repeated(depth)).toUtf8();
        };
        QTest::newRow("groups 10 000 deep")
            << labelDocument(kSoundPaper, nestedGroups(10000)).toUtf8() << false;
        QTest::newRow("groups one past the bound")
            << labelDocument(kSoundPaper, nestedGroups(DrawObjectReader::kMaxGroupDepth + 1)).toUtf8()
            << false;
        QTest::newRow("groups at the bound")
            << labelDocument(kSoundPaper, nestedGroups(DrawObjectReader::kMaxGroupDepth)).toUtf8() << true;
        // Deep nesting of elements that are not groups is refused by the streaming check too.
        QTest::newRow("other elements 100 000 deep") << deep("<objects>", "</objects>", 100000) << false;
        // Nesting under non-group drawobj elements 50 deep is accepted, so the group bound counts
        // only groups.
        QTest::newRow("a group of no itemtype's kind nested deep")
            << deep("<drawobj itemtype='2'><objects>", "</objects></drawobj>", 50) << true;
    }
    void deepNestingIsRefusedBeforeATreeIsBuilt()
    {
        QFETCH(QByteArray, document);
        QFETCH(bool, readable);
        QCOMPARE(DocumentCheck::isReadable(document), readable);
        QDomDocument dom;
        // The parse through DocumentFile must succeed exactly when the streaming check accepts.
        // When it fails, it must log the same nesting message.
        QCOMPARE(DocumentFile::parseEitherForm(document, QByteArray("0123456789abcdef"), dom), readable);
        if (!readable)
            QVERIFY2(logText().contains("groups nested deeper than 64"), logText().constData());
    }

    void aTableAtItsBoundsSavesAndReopensWhole()
    {
        constexpr int kTableColumns = 10;
        // Every cell of a table as tall as a table may be holds a text: the
        // document is about 1.4 MB, and each save writes every cell.
        QString rows = QStringLiteral("[");
        // Each row is an object whose "datas" array holds one cell per column. Each cell's
        // textList holds one text naming its place, e.g. row 0 column 1 is "r0c1".
        for (int r = 0; r < TableItem::kMaxRows; ++r) {
            rows += r ? QStringLiteral(",{\"datas\":[") : QStringLiteral("{\"datas\":[");
            for (int c = 0; c < kTableColumns; ++c)
                rows += QStringLiteral("%1{\"textList\":[{\"text\":\"r%2c%3\"}]}")
                            .arg(c ? "," : "")
                            .arg(r)
                            .arg(c);
            rows += QStringLiteral("]}");
        }
        rows += QLatin1Char(']');
        // The attributes are set through QDomDocument, so the JSON's quotes are escaped in the
        // attribute. toString(-1) writes the element without indentation.
        QDomDocument writer;
        QDomElement drawobj = writer.createElement(QStringLiteral("drawobj"));
        const std::pair<const char *, QString> attributes[] = {{"itemtype", "12"},
                                                               {"l", "1"},
                                                               {"t", "1"},
                                                               {"w", "30"},
                                                               {"h", "20"},
                                                               {"row", QString::number(TableItem::kMaxRows)},
                                                               {"column", QString::number(kTableColumns)},
                                                               {"formDataJson", rows}};
        for (const auto &[name, value] : attributes)
            drawobj.setAttribute(QLatin1String(name), value);
        writer.appendChild(drawobj);

        const OpenedLabel first(labelDocument(kSoundPaper, writer.toString(-1)));
        const QString firstSave = saved(first);
        // The saved text must exceed a million characters, proving every cell was written rather
        // than cut.
        QVERIFY2(firstSave.size() > 1000000, qPrintable(QString::number(firstSave.size())));
        const OpenedLabel second(firstSave);
        // A save of the reopened table must reproduce the first save exactly.
        QCOMPARE(saved(second), firstSave);
        QList<BaseItem *> items;
        collectItems(second.paper, items);
        QCOMPARE(items.size(), 1);
        auto *table = qobject_cast<TableItem *>(items.first());
        QVERIFY(table);
        QCOMPARE(table->cells().size(), TableItem::kMaxRows);
        QCOMPARE(table->cells().last().size(), kTableColumns);
        // The last cell must still hold its own text, e.g. with ten columns "r{kMaxRows-1}c9".
        QCOMPARE(table->cells().last().last().textProperty.textlist,
                 QStringList{QStringLiteral("r%1c%2").arg(TableItem::kMaxRows - 1).arg(kTableColumns - 1)});
    }

    void tableClaimingAMillionRowsKeepsWhatATableHolds()
    {
        // A million empty rows in the grid and a million claimed by the counts.
        QString rows = QStringLiteral("[");
        // A million empty row objects in the grid's JSON.
        for (int i = 0; i < 1000000; ++i)
            rows += i ? QStringLiteral(",{}") : QStringLiteral("{}");
        rows += QLatin1Char(']');
        QDomDocument writer;
        QDomElement drawobj = writer.createElement(QStringLiteral("drawobj"));
        drawobj.setAttribute(QStringLiteral("itemtype"), 12);
        const std::pair<const char *, const char *> attributes[] = {
            {"l", "1"}, {"t", "1"}, {"w", "30"}, {"h", "20"}, {"row", "1000000"}, {"column", "1000000"}};
        for (const auto &[name, value] : attributes)
            drawobj.setAttribute(QLatin1String(name), QLatin1String(value));
        drawobj.setAttribute(QStringLiteral("formDataJson"), rows);
        writer.appendChild(drawobj);

        OpenedLabel label(labelDocument(kSoundPaper, writer.toString(-1)));
        QList<BaseItem *> items;
        collectItems(label.paper, items);
        QCOMPARE(items.size(), 1);
        auto *table = qobject_cast<TableItem *>(items.first());
        QVERIFY(table);
        // The counts and the grid are all cut to the table's own limits, and the held lengths and
        // pictures stay in range.
        QCOMPARE(table->row(), TableItem::kMaxRows);
        QCOMPARE(table->column(), TableItem::kMaxColumns);
        QCOMPARE(table->cells().size(), TableItem::kMaxRows);
        verifyHeldValuesInRange(items);
        verifyPictureSizes(label.paper, 40, 30);
    }
};

TESSRA_TEST(DamagedDocumentTest)

#include "DamagedDocumentTest.moc"
