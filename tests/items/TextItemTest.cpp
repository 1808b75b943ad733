/*
 * Tests the text item, built either by the text tool on a click or from a stored TextItemProperty
 * record. It checks the placeholder a click creates, the property names a document saves, and that
 * applying a record keeps its stored size and font. It then checks how each alignment mode (fit to
 * width, fit to text, left wrapped) derives width, height, font size, stretch and letter spacing
 * from the text and from size changes. Further tests cover how date, time, serial and data-column
 * segments compute their text, and how the property panel, read through the fixture's kept
 * records, follows these changes. The helpers build one-segment records at (10, 10), create items
 * from them, and measure text the way the fitting does.
 */
#include "TextItem.h"
#include "DataController.h"
#include "DatabaseManager.h"
#include "DateConversion.h"
#include "GraphicsScene.h"
#include "ContentStruct.h"
#include "ItemProWidget.h"
#include "LineEditStruct.h"
#include "SeriesPreview.h"
#include "SpinBoxStruct.h"
#include "TextDataStruct.h"
#include "LabelFixture.h"
#include "PaperItem.h"
#include "TestRegistry.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QUndoStack>
#include <cmath>

namespace {

// Whether the panel shows the number box of the key enabled; a key the panel
// does not show reads as disabled.
bool panelBoxEnabled(const LabelFixture &fixture, const char *key)
{
    const QVariant record = fixture.panel()->keptRecord(QLatin1String(key));
    return record.isValid() && record.value<SpinBoxStruct>().enabled;
}

QString panelText(const LabelFixture &fixture, const char *key)
{
    // A key the panel does not keep gives an invalid QVariant, whose value is a default
    // LineEditStruct, so the text reads as empty.
    return fixture.panel()->keptRecord(QLatin1String(key)).value<LineEditStruct>().text;
}

TextDataStruct panelContent(const LabelFixture &fixture)
{
    // The content record wraps the segment data twice: a ContentStruct whose value holds the
    // TextDataStruct.
    return fixture.panel()->keptRecord(QStringLiteral("textlist")).value<ContentStruct>().value.value<TextDataStruct>();
}

TextItemProperty textRecord(const QString &text, int alignment, double w = 120, double h = 30)
{
    TextItemProperty record;
    // One segment at (10, 10); every other list keeps the record's defaults.
    record.textlist = QStringList{text};
    record.alignment = alignment;
    record.l = 10;
    record.t = 10;
    record.w = w;
    record.h = h;
    return record;
}

TextItem *addText(LabelFixture &fixture, const TextItemProperty &record)
{
    auto *item = new TextItem(fixture.paper());
    item->initProperty(record, false);
    return item;
}

QList<TextItem *> textsOn(const PaperItem *paper)
{
    QList<TextItem *> texts;
    // Only direct children of the paper count, and only those that are TextItems.
    for (QGraphicsItem *item : paper->childItems())
        if (auto *text = qobject_cast<TextItem *>(item->toGraphicsObject()))
            texts.append(text);
    return texts;
}

void clickTextTool(LabelFixture &fixture, const QPointF &onPaper)
{
    // Kind 5 in create mode: a press and release at the same spot makes one text item there.
    fixture.scene()->setCreateItemType(5);
    fixture.scene()->setOperateMode(GraphicsScene::CreateMode);
    const QPointF click = fixture.onPaper(onPaper);
    fixture.press(click);
    fixture.release(click);
}

// The item font with no letter spacing, as the fitting measures the text.
QFontMetricsF unspacedMetrics(const TextItem *item)
{
    QFont font = item->getItemFont();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return QFontMetricsF(font);
}

double unspacedWidth(const TextItem *item)
{
    // Width of the displayed text's centred bounding box in the unspaced font.
    return unspacedMetrics(item).boundingRect(QRectF(), Qt::AlignCenter, item->displayedText()).width();
}

// The first "w" or "h" change after set-up only records the value.
void primeSize(TextItem *item)
{
    // Each grows by one so that the test's next setW or setH is a later change that the item
    // reacts to.
    item->setW(item->w() + 1);
    item->setH(item->h() + 1);
}

} // namespace

class TextItemTest : public QObject
{
    Q_OBJECT

private slots:
    void toolMakesAPlaceholderTextOfItsOwnSize();
    void firstTextChangeClearsTheFirstCreateFlag();
    void onATurnedPaperTheNewTextTurnsBack();
    void persistedNamesAreTheDocumentKeys();
    void setUpKeepsTheRecordAsStored();
    void fitToWidthSpreadsAShortText_data();
    void fitToWidthSpreadsAShortText();
    void fitToWidthSqueezesALongText();
    void fitToTextWidthFollowsTheTypedText();
    void lineBreakInAFittedModeWrapsTheText_data();
    void lineBreakInAFittedModeWrapsTheText();
    void multiLineHeightSumsTheLinesAndSpacing();
    void wrappedWidthSnapsBackToTheAverageCharacter();
    void emptyTextSurvivesWidthAndHeightChanges();
    void heightInFitToTextScalesTheFontSize();
    void negativeSpacingBeyondTheWidthIsRefused();
    void emptyTextIgnoresAModeSwitch();
    void dateAndTimeSegmentsShowNowWithTheirOffsets();
    void oldDocumentsReadTheOldFormatLists();
    void changedOffsetRecomputesTheDateSegment();
    void segmentTurnedSerialShowsItsSerialText();
    void dataColumnSegmentShowsTheCurrentRecord();
    void mismatchedSegmentListsKeepTheirTexts();
    void repeatCountsAreAtLeastOne();
    void serialSettingsRereadThePreview();
    void mirrorKeepsTheItemInPlace();
};

void TextItemTest::toolMakesAPlaceholderTextOfItsOwnSize()
{
    LabelFixture fixture;
    clickTextTool(fixture, QPointF(12, 9));
    const QList<TextItem *> texts = textsOn(fixture.paper());
    QCOMPARE(texts.size(), 1);
    TextItem *item = texts.first();
    QCOMPARE(item->textlist(), QStringList{"Please Input Content"});
    QCOMPARE(item->alignment(), int(TextItem::AlignFitToText));
    QCOMPARE(item->stretch(), 100);
    QCOMPARE(item->fontsize(), 9.0);
    QCOMPARE(item->fontletterspacing(), 0.0);
    // Fresh from the tool, the item is marked first-created and carries the item flag.
    QVERIFY(item->firstcreate());
    QVERIFY(item->getItemFlag());
    QCOMPARE(item->seriestextlist(), QStringList{"001"});
    QCOMPARE(item->datasourcelist(), QList<int>{0});
    QCOMPARE(item->dateformatlist(), QList<int>{3}); // the record's, not the base item's 0
    QCOMPARE(item->itemtype(), 5);

    // The size of the placeholder in the default 9-point font.
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSizeF(9.0);
    const QSizeF size =
        QFontMetricsF(font).boundingRect(QRectF(), Qt::TextSingleLine, "Please Input Content").size();
    QCOMPARE(item->w(), size.width());
    QCOMPARE(item->h(), size.height());
    QCOMPARE(item->sceneBoundingRect().topLeft(), fixture.onPaper(QPointF(12, 9)));
    QVERIFY(item->isSelected());
    // Creation is one undo command, and undoing it removes the item from the paper.
    QCOMPARE(fixture.scene()->undoStack()->count(), 1);

    fixture.scene()->undoStack()->undo();
    QVERIFY(textsOn(fixture.paper()).isEmpty());
}

void TextItemTest::firstTextChangeClearsTheFirstCreateFlag()
{
    LabelFixture fixture;
    clickTextTool(fixture, QPointF(5, 5));
    TextItem *item = textsOn(fixture.paper()).first();
    QVERIFY(item->firstcreate());
    item->setTextlist({"Batch 7"});
    QVERIFY(!item->firstcreate());
    // In its own size mode the width follows the text; the height stays.
    const double height = item->h();
    item->setTextlist({"Batch 7 of a longer run"});
    // Allows one unit of slack against the text's unspaced width.
    QVERIFY(item->w() > unspacedWidth(item) - 1);
    QCOMPARE(item->h(), height);
}

void TextItemTest::onATurnedPaperTheNewTextTurnsBack()
{
    LabelFixture fixture;
    fixture.paper()->setRotate(90);
    clickTextTool(fixture, QPointF(12, 9));
    TextItem *item = textsOn(fixture.paper()).first();
    // On a paper turned 90 degrees the new item is turned 270, so the two add up to a full turn.
    QCOMPARE(item->rotation(), 270.0);
}

void TextItemTest::persistedNamesAreTheDocumentKeys()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord("x", 0));
    const QList<const char *> names = item->getSavedPropertyNames();
    // 38 names in a fixed order: geometry first, the segment lists from position 23, and "second"
    // last; the key-input and share-name lists are not saved.
    QCOMPARE(names.size(), 38);
    QStringList keys;
    for (const char *name : names)
        keys << QString::fromLatin1(name);
    QCOMPARE(keys.mid(0, 5), (QStringList{"itemtype", "l", "t", "w", "h"}));
    QCOMPARE(keys.mid(23, 4), (QStringList{"textlist", "datasource", "currentdata", "addorsub"}));
    QCOMPARE(keys.last(), QString("second"));
    QVERIFY(!keys.contains("keyinput"));
    QVERIFY(!keys.contains("sharefieldname"));
}

void TextItemTest::setUpKeepsTheRecordAsStored()
{
    LabelFixture fixture;
    TextItemProperty record = textRecord("Stored geometry", 4, 77, 33);
    record.fontsize = 14;
    record.fontletterspacing = 1.5;
    record.stretch = 80;
    record.linespacing = 3;
    record.blackground = true;
    record.fontbold = true;
    TextItem *item = addText(fixture, record);
    // None of the size reactions runs while the record is applied.
    QCOMPARE(item->w(), 77.0);
    QCOMPARE(item->h(), 33.0);
    QCOMPARE(item->fontsize(), 14.0);
    QCOMPARE(item->fontletterspacing(), 1.5);
    QCOMPARE(item->stretch(), 80);
    QCOMPARE(item->linespacing(), 3.0);
    QVERIFY(item->blackground());
    // 75 is Qt's bold weight, set by fontbold.
    QCOMPARE(item->getItemFont().weight(), 75);
    // Items built from a record report no item flag, unlike one the tool creates.
    QVERIFY(!item->getItemFlag());
    QCOMPARE(item->pos(), QPointF(10, 10));
}

void TextItemTest::fitToWidthSpreadsAShortText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("several characters") << "AB12";
    QTest::newRow("one character") << "W";
}

void TextItemTest::fitToWidthSpreadsAShortText()
{
    QFETCH(QString, text);
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord(text, 0, 200, 30));
    item->setSelected(true);
    const double width = item->w();
    const double natural = unspacedWidth(item);
    QVERIFY(natural < width);

    item->setAlignment(TextItem::AlignFitToWidth);
    // One gap between each pair of characters, at least one so a single character divides by one:
    // "AB12" has 3 gaps, "W" has 1.
    const int gaps = std::max(1, int(text.size()) - 1);
    // The free width is spread over the gaps; for example, a natural width of 50 in the 200 box
    // gives (200 - 50) / 3 = 50 per gap.
    QVERIFY(qAbs(item->fontletterspacing() - (width - natural) / gaps) < 1e-9);
    QCOMPARE(item->stretch(), 100);
    QCOMPARE(item->w(), width);
    QCOMPARE(item->linespacing(), 0.0);
    // One line high, measured with the spread spacing.
    QFont spaced = item->getItemFont();
    QCOMPARE(item->h(), QFontMetricsF(spaced).boundingRect(QRectF(), Qt::AlignCenter, text).height());
    // The panel shows the selection anew for the new mode, with the spacing
    // and stretch boxes that the mode sets itself switched off.
    QVERIFY(fixture.panel()->builtKeys().contains(QStringLiteral("rect")));
    QVERIFY(!panelBoxEnabled(fixture, "fontletterspacing"));
    QVERIFY(!panelBoxEnabled(fixture, "stretch"));
}

void TextItemTest::fitToWidthSqueezesALongText()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord("A text far wider than its box", 0, 40, 30));
    QVERIFY(unspacedWidth(item) > 40);
    item->setAlignment(TextItem::AlignFitToWidth);
    // A text wider than its box is squeezed by stretch, not by negative spacing.
    QCOMPARE(item->fontletterspacing(), 0.0);
    QFont font = item->getItemFont();
    font.setStretch(100);
    const double advance = QFontMetricsF(font).horizontalAdvance(item->displayedText());
    // The stretch is the box width as a percentage of the advance at stretch 100, truncated: an
    // advance of 160 against 40 gives int(25.0) = 25.
    QCOMPARE(item->stretch(), int(100 * 40 / advance));
    QVERIFY(item->stretch() < 100);
    QCOMPARE(item->w(), 40.0);

    // Dragging the width wider spreads the text again, without any stretch.
    primeSize(item);
    item->setW(400);
    // After priming, a wider box turns the squeeze back into spacing, with stretch reset to 100.
    QVERIFY(item->fontletterspacing() > 0);
    QCOMPARE(item->stretch(), 100);
}

void TextItemTest::fitToTextWidthFollowsTheTypedText()
{
    LabelFixture fixture;
    TextItemProperty record = textRecord("Short", 4, 50, 20);
    record.stretch = 80;
    record.fontletterspacing = 2;
    TextItem *item = addText(fixture, record);
    item->setTextlist({"A somewhat longer text"});
    QFont font = item->getItemFont();
    const double textWidth =
        QFontMetricsF(font).boundingRect(QRectF(), Qt::AlignCenter, item->displayedText()).width();
    // The width is the stretch's share of the text width minus the spacing once: a text width of
    // 120 gives 80 * 120 / 100 - 2 = 94.
    QVERIFY(qAbs(item->w() - (80 * textWidth / 100 - 2)) < 1e-9);
    QCOMPARE(item->h(), 20.0);
    QVERIFY(!item->firstcreate());
}

void TextItemTest::lineBreakInAFittedModeWrapsTheText_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("fit to width") << int(TextItem::AlignFitToWidth);
    QTest::newRow("fit to text") << int(TextItem::AlignFitToText);
}

void TextItemTest::lineBreakInAFittedModeWrapsTheText()
{
    QFETCH(int, mode);
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord("One line", mode, 150, 20));
    item->setSelected(true);
    item->setTextlist({"First\nSecond"});
    // A line break does not fit a fitted mode, so the item switches to left wrapped and keeps the
    // break.
    QCOMPARE(item->alignment(), int(TextItem::AlignLeftWrapped));
    QCOMPARE(item->textlist(), QStringList{"First\nSecond"});
    const QFontMetricsF metrics(item->getItemFont());
    QVERIFY(qAbs(item->h() - 2 * metrics.height()) < 0.01);
    // The wrapped mode enables the line-spacing box in the panel.
    QVERIFY(panelBoxEnabled(fixture, "linespacing"));

    // Back to a fitted mode, the line break goes.
    item->setAlignment(mode);
    QCOMPARE(item->textlist(), QStringList{"FirstSecond"});
}

void TextItemTest::multiLineHeightSumsTheLinesAndSpacing()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord("one\ntwo\nthree", 0, 200, 20));
    item->setLinespacing(2);
    QTextLayout layout(QStringLiteral("one"), item->getItemFont());
    layout.beginLayout();
    // A single laid-out line of "one" in the item's font gives the height of one line, spacing
    // excluded.
    QTextLine line = layout.createLine();
    line.setLineWidth(1000);
    const double lineHeight = line.height();
    layout.endLayout();
    QVERIFY(lineHeight > 5);
    // Three lines and two gaps of spacing 2: a line height of 12 gives 3 * 12 + 4 = 40.
    QVERIFY2(qAbs(item->getTextHeight(200) - (3 * lineHeight + 4)) < 1e-6,
             qPrintable(QString("%1 %2").arg(item->getTextHeight(200)).arg(lineHeight)));
    // The item's height follows the same measure at its 200-wide box.
    QVERIFY(qAbs(item->h() - (3 * lineHeight + 4)) < 1e-6);

    // Wrapping at a narrow width adds lines.
    QVERIFY(item->getTextHeight(15) > 3 * lineHeight + 4);
}

void TextItemTest::wrappedWidthSnapsBackToTheAverageCharacter()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord("Average", 0, 150, 20));
    primeSize(item);
    item->setW(3);
    QFont font = item->getItemFont();
    font.setStretch(100);
    // The snapped width is the truncated advance of "Average" at stretch 100 divided by its 7
    // characters: an advance of 52.8 gives 52 / 7, about 7.43.
    const double average = int(QFontMetricsF(font).horizontalAdvance("Average")) / 7.0;
    QCOMPARE(item->w(), average);
    // The height then follows the text wrapped at that width.
    QVERIFY(qAbs(item->h() - item->getTextHeight(average)) < 1e-9);
}

void TextItemTest::emptyTextSurvivesWidthAndHeightChanges()
{
    LabelFixture fixture;
    TextItem *wrapped = addText(fixture, textRecord(QString(), 0, 60, 20));
    primeSize(wrapped);
    wrapped->setW(45);
    QCOMPARE(wrapped->w(), 45.0);
    // An empty text must not yield a zero, infinite or NaN height when the width changes.
    QVERIFY(std::isfinite(wrapped->h()) && wrapped->h() > 0);

    TextItem *fitted = addText(fixture, textRecord(QString(), 4, 60, 20));
    const double size = fitted->fontsize();
    primeSize(fitted);
    fitted->setH(35);
    QCOMPARE(fitted->h(), 35.0);
    QCOMPARE(fitted->fontsize(), size);
    // With no text to measure, the height maps back to the current font size.
    QCOMPARE(fitted->getFontSizeByHeight(35), size);
}

void TextItemTest::heightInFitToTextScalesTheFontSize()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord("Scaled", 4, 60, 20));
    primeSize(item);
    QFont font = item->getItemFont();
    font.setStretch(100);
    const int lineHeight = int(QFontMetricsF(font).boundingRect("Scaled").height());
    const double before = item->fontsize();
    // Doubling the truncated line height of "Scaled" at stretch 100 doubles the font size, so 9
    // points would become 18.
    item->setH(2 * lineHeight);
    QVERIFY(qAbs(item->fontsize() - before * 2) < 1e-9);
    // The stretch is then recomputed for the unchanged width.
    QCOMPARE(item->stretch(), item->getStretchByWidth(item->w()));
}

void TextItemTest::negativeSpacingBeyondTheWidthIsRefused()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord("abc", 0, 50, 20));
    QSignalSpy spacing(item, &TextItem::fontletterspacingChanged);
    // -60 reaches beyond the 50-wide box, so the value is refused without a signal; -2 is
    // accepted.
    item->setFontletterspacing(-60);
    QCOMPARE(item->fontletterspacing(), 0.0);
    QCOMPARE(spacing.count(), 0);
    item->setFontletterspacing(-2);
    QCOMPARE(item->fontletterspacing(), -2.0);
}

void TextItemTest::emptyTextIgnoresAModeSwitch()
{
    LabelFixture fixture;
    TextItemProperty record = textRecord(QString(), 0, 80, 20);
    record.fontletterspacing = 3;
    TextItem *item = addText(fixture, record);
    item->setAlignment(TextItem::AlignFitToWidth);
    // The mode is stored, but with no text to measure, the spacing of 3 and the width of 80 stay
    // as they were.
    QCOMPARE(item->alignment(), int(TextItem::AlignFitToWidth));
    QCOMPARE(item->fontletterspacing(), 3.0);
    QCOMPARE(item->w(), 80.0);
}

void TextItemTest::dateAndTimeSegmentsShowNowWithTheirOffsets()
{
    LabelFixture fixture;
    TextItemProperty record = textRecord(QString(), 0, 300, 20);
    record.textlist = QStringList{"Use by ", "saved date", " ", "saved time"};
    record.datasourcelist = {0, 3, 0, 4};
    record.dateformatlist = {0, 3, 0, 0}; // "yyyy-MM-dd"
    record.yearlist = {0, 1, 0, 0};
    record.monthlist = {0, -2, 0, 0};
    record.daylist = {0, 10, 0, 0};
    record.timeformatlist = {0, 0, 0, 1}; // "hh:mm"
    record.hourlist = {0, 0, 0, 2};
    record.minutelist = {0, 0, 0, 30};
    record.secondlist = {0, 0, 0, 0};
    // Every per-segment list gets four entries, so all lists line up with the four texts.
    for (auto *list : {&record.keyinputlist, &record.promptindexlist, &record.addorsublist})
        *list = {0, 0, 0, 0};
    record.promptnamelist = record.currentdatalist = record.sharefieldnamelist = QStringList{"", "", "", ""};

    // 9000 s is the 2 h 30 min time offset; reading the clock before and after creation allows for
    // a minute changing in between.
    const QString before = QTime::currentTime().addSecs(9000).toString("hh:mm");
    TextItem *item = addText(fixture, record);
    const QString after = QTime::currentTime().addSecs(9000).toString("hh:mm");
    // The date offsets apply in order: one year on, two months back, ten days on.
    const QString date = QDate::currentDate().addYears(1).addMonths(-2).addDays(10).toString("yyyy-MM-dd");
    QCOMPARE(item->textlist().at(1), date);
    QVERIFY2(item->textlist().at(3) == before || item->textlist().at(3) == after,
             qPrintable(item->textlist().at(3)));
    QCOMPARE(item->textlist().at(0), QString("Use by "));
    // Not a first creation: the serial texts are the shown ones.
    QCOMPARE(item->seriestextlist(), item->textlist());
}

void TextItemTest::oldDocumentsReadTheOldFormatLists()
{
    LabelFixture fixture;
    // An older document version makes the item read format indexes from the old lists.
    fixture.paper()->setProperty("version", "3.2.0");
    TextItemProperty record = textRecord(QString(), 0, 300, 20);
    record.textlist = QStringList{"d", "t"};
    record.datasourcelist = {3, 4};
    record.dateformatlist = {2, 0}; // old list: "yyyy年MM月dd日(汉字)"
    record.timeformatlist = {0, 1}; // old list: "h:m:s"
    record.yearlist = record.monthlist = record.daylist = {0, 0};
    record.hourlist = record.minutelist = record.secondlist = {0, 0};
    TextItem *item = addText(fixture, record);
    const QString date = item->textlist().at(0);
    QCOMPARE(date, DateConversion::instance()->dateToString(QDate::currentDate(),
                                                            QStringLiteral("yyyy年MM月dd日(汉字)")));
    // The old format's output, as DateConversion renders it, must contain no ASCII digits.
    QVERIFY2(!date.contains(QRegExp("[0-9]")), qPrintable(date));
    QVERIFY2(QRegExp("\\d{1,2}:\\d{1,2}:\\d{1,2}").exactMatch(item->textlist().at(1)),
             qPrintable(item->textlist().at(1)));

    fixture.paper()->setProperty("version", "3.2.1");
    item->setDateformatlist({2, 0}); // unchanged list: nothing recomputed
    item->setDateformatlist({3, 0}); // current list index 3: "yyyy-MM-dd"
    QCOMPARE(item->textlist().at(0), QDate::currentDate().toString("yyyy-MM-dd"));
}

void TextItemTest::changedOffsetRecomputesTheDateSegment()
{
    LabelFixture fixture;
    TextItemProperty record = textRecord("x", 0, 300, 20);
    record.textlist = QStringList{"x"};
    record.datasourcelist = {3};
    TextItem *item = addText(fixture, record);
    // Kind 3 turns the stored "x" into today's date when the record is applied.
    QCOMPARE(item->textlist(), QStringList{QDate::currentDate().toString("yyyy-MM-dd")});
    item->setDaylist({-1});
    QCOMPARE(item->textlist(), QStringList{QDate::currentDate().addDays(-1).toString("yyyy-MM-dd")});
    item->setSelected(true);
    item->setMonthlist({1});
    // The month offset is applied before the day offset.
    const QStringList moved{QDate::currentDate().addMonths(1).addDays(-1).toString("yyyy-MM-dd")};
    QCOMPARE(item->textlist(), moved);
    // The panel's content editor was given the recomputed text.
    QCOMPARE(panelContent(fixture).textList, moved);
}

void TextItemTest::segmentTurnedSerialShowsItsSerialText()
{
    LabelFixture fixture;
    TextItemProperty record = textRecord(QString(), 0, 300, 20);
    record.textlist = QStringList{"No. ", "7"};
    for (auto *list :
         {&record.datasourcelist, &record.keyinputlist, &record.promptindexlist, &record.addorsublist,
          &record.dateformatlist, &record.yearlist, &record.monthlist, &record.daylist,
          &record.timeformatlist, &record.hourlist, &record.minutelist, &record.secondlist})
        *list = {0, 0};
    record.repeatlist = record.intervallist = {1, 1};
    TextItem *item = addText(fixture, record);
    item->setSeriestextlist({"No. "});
    item->setCurrentindex(1);
    // The serial text list was one entry short; turning segment 1 serial fills its serial and
    // shown text with the default "001".
    item->setDatasourcelist({0, 2});
    QCOMPARE(item->seriestextlist(), (QStringList{"No. ", "001"}));
    QCOMPARE(item->textlist(), (QStringList{"No. ", "001"}));
}

void TextItemTest::dataColumnSegmentShowsTheCurrentRecord()
{
    LabelFixture fixture;
    DatabaseManager *sources = DatabaseManager::instance();
    const QString id = QStringLiteral("text-item-source");
    // Two columns of three records each; the item's segment names column "2".
    sources->setMapColumnData(id, {{"1", {"apple", "pear", "plum"}}, {"2", {"red", "green", "blue"}}});
    sources->setCurrentId(id);
    // Record numbers count from 1: record 2 of column "2" is "green".
    DataController::instance()->setCurrentIndex(id, 2);

    TextItemProperty record = textRecord("fixed", 0, 300, 20);
    record.currentdatalist = QStringList{"2"};
    TextItem *item = addText(fixture, record);
    item->setDatasourcelist({1});
    QCOMPARE(item->textlist(), QStringList{"green"});

    // A record past the end shows the last one, and stays there.
    DataController::instance()->setCurrentIndex(id, 9);
    // Switching the kind away and back forces a recomputation, since setting an equal list changes
    // nothing.
    item->setDatasourcelist({0});
    item->setDatasourcelist({1});
    QCOMPARE(item->textlist(), QStringList{"blue"});
    // Record 9 of 3 shows the last one, "blue", and the controller's index is clamped to 3.
    QCOMPARE(DataController::instance()->getCurrentIndex(id), 3);

    // Without a data source, a segment without a column name shows nothing.
    sources->removeData(id);
    // The column name is cleared too, so nothing can be looked up.
    item->setCurrentdatalist({QString()});
    item->setDatasourcelist({0});
    item->setDatasourcelist({1});
    QCOMPARE(item->textlist(), QStringList{QString()});
}

void TextItemTest::mismatchedSegmentListsKeepTheirTexts()
{
    LabelFixture fixture;
    TextItemProperty record = textRecord("kept", 0, 300, 20);
    record.currentdatalist = QStringList{"1", "2"}; // one entry too many
    TextItem *item = addText(fixture, record);
    // Two column names against one segment: the lists do not line up, so the text is not replaced.
    item->setDatasourcelist({1});
    QCOMPARE(item->textlist(), QStringList{"kept"});

    item->setDaylist({1, 2}); // the date group no longer matches the kinds
    // Likewise, a two-entry day list stops kind 3 from writing a date.
    item->setDatasourcelist({3});
    QCOMPARE(item->textlist(), QStringList{"kept"});
}

void TextItemTest::repeatCountsAreAtLeastOne()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord("x", 0));
    item->setRepeatlist({0, 2, 0});
    // Each repeat count below 1 is raised to 1; the others stay.
    QCOMPARE(item->repeatlist(), (QList<int>{1, 2, 1}));
}

void TextItemTest::serialSettingsRereadThePreview()
{
    LabelFixture fixture;
    TextItemProperty record = textRecord(QString(), 0, 300, 20);
    record.textlist = QStringList{"A", "001", "002"};
    record.datasourcelist = {0, 2, 2};
    // The preview is read only from lists that all have one entry per segment.
    record.addorsublist = {0, 0, 0};
    record.repeatlist = record.intervallist = {1, 1, 1};
    TextItem *item = addText(fixture, record);
    // Segment 1, the first serial segment, becomes the current one.
    item->setProperty("currentindex", 1);
    item->setSelected(true);
    auto preview = [item](const QList<int> &intervals) {
        // The expected preview is built from the item's current kinds and texts and the current
        // segment's interval.
        return SeriesPreview::instance()->getPreviewText(item->datasourcelist(), item->textlist(), 0, 1,
                                                         intervals.at(1));
    };
    const QString first = panelText(fixture, "preview");
    QCOMPARE(first, preview({1, 1, 1}));
    item->setTextlist({"B", "005", "002"});
    // The preview row follows the serial segment's new start.
    QCOMPARE(panelText(fixture, "preview"), preview({1, 1, 1}));
    // The new start "005" changes the preview from the first one.
    QVERIFY(panelText(fixture, "preview") != first);

    item->setIntervallist({1, 2, 1});
    QCOMPARE(panelText(fixture, "preview"), preview({1, 2, 1}));
    // The interval change reaches both the preview row and the panel's content record.
    QCOMPARE(panelContent(fixture).intervalList, (QList<int>{1, 2, 1}));
}

void TextItemTest::mirrorKeepsTheItemInPlace()
{
    LabelFixture fixture;
    TextItem *item = addText(fixture, textRecord("Mirror", 0, 90, 25));
    const QRectF before = item->sceneBoundingRect();
    item->setHormirror(true);
    // The item flips in place, so its scene box does not move.
    QCOMPARE(item->sceneBoundingRect(), before);
    // Left and right swap: the item's left edge now lies on the right.
    QCOMPARE(item->mapToScene(item->boundingRect().topLeft()).x(), before.right());
    item->setHormirror(false);
    QCOMPARE(item->sceneBoundingRect(), before);
    // Unmirrored, the local top-left maps back to the box's top-left.
    QCOMPARE(item->mapToScene(item->boundingRect().topLeft()), before.topLeft());
}

TESSRA_TEST(TextItemTest)
#include "TextItemTest.moc"
