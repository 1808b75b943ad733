/*
 * Exercises the shared text-item base through TextItemFixture, a minimal subclass that paints and
 * measures its joined text. The tests cover the defaults of a new single-segment item and the
 * guards in the setters for font size and lists. They check how segments pick up data-source
 * columns from the process-wide DatabaseManager, and how a shared field name carries text from one
 * item to others on the same paper. They also check how an in-place edit commit becomes one undo
 * step on the scene, and how the item resizes to its text. Tests that load data into
 * DatabaseManager remove it again, since the next test sees the same instance.
 */
#include "BaseTextItem.h"
#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "LabelFixture.h"
#include "PaperItem.h"
#include "ShareFieldProperty.h"
#include "TestRegistry.h"
#include "TextItemFixture.h"

#include <QApplication>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QUndoStack>

namespace {

TextItemFixture *addText(LabelFixture &fixture, int kind, const QStringList &texts, const QRectF &rect)
{
    // Builds an item on the paper with one kind-0 data source and one empty share name per text,
    // so the per-segment lists have the same length as the text list before the texts are set.
    auto *item = new TextItemFixture(fixture.paper(), kind);
    QList<int> kinds;
    QStringList empty;
    for (int i = 0; i < texts.size(); ++i) {
        kinds.append(0);
        empty.append(QString());
    }
    item->setDatasourcelist(kinds);
    item->setShareFieldNameList(empty);
    item->setTextlist(texts);
    item->setPos(rect.topLeft());
    item->setW(rect.width());
    item->setH(rect.height());
    return item;
}

} // namespace

class TextBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void newItemHasOneFixedSegment();
    void fontSizeIgnoresTinyChangesAndStaysAtLeastOne();
    void equalListsStaySilent();
    void changingTheTextClearsTheFirstCreateFlag();
    void segmentTurnedIntoADataColumnGetsTheFirstColumn();
    void creationTextsFollowTheDataSource();
    void sharedFieldTextReachesEveryItemListingIt();
    void sharedFieldGivesTheSegmentItsKind();
    void editCommitCoversEverySharingItemInOneStep();
    void fittingATwoLineTextTakesTheWiderLine();
};

void TextBaseTest::newItemHasOneFixedSegment()
{
    LabelFixture fixture;
    TextItemFixture item(fixture.paper(), 5);
    QCOMPARE(item.textlist(), QStringList{QString()});
    QCOMPARE(item.datasourcelist(), QList<int>{0});
    QCOMPARE(item.seriesdatalist(), QStringList{QStringLiteral("001")});
    QCOMPARE(item.seriestextlist(), QStringList{QStringLiteral("001")});
    QCOMPARE(item.repeatlist(), QList<int>{1});
    QCOMPARE(item.intervallist(), QList<int>{1});
    QCOMPARE(item.addorsublist(), QList<int>{0});
    QCOMPARE(item.fontsize(), 6.0);
    QCOMPARE(item.fontfamily(), QStringLiteral("微软雅黑"));
}

void TextBaseTest::fontSizeIgnoresTinyChangesAndStaysAtLeastOne()
{
    LabelFixture fixture;
    TextItemFixture item(fixture.paper(), 5);
    QSignalSpy sizes(&item, &BaseTextBarcode::fontsizeChanged);
    // 6.005 differs from the stored 6 by only 0.005, so the value stays and no signal fires; 0.5
    // is raised to the floor of 1 and signals once.
    item.setFontsize(6.005);
    QCOMPARE(item.fontsize(), 6.0);
    QCOMPARE(sizes.count(), 0);
    item.setFontsize(0.5);
    QCOMPARE(item.fontsize(), 1.0);
    QCOMPARE(sizes.count(), 1);
}

void TextBaseTest::equalListsStaySilent()
{
    LabelFixture fixture;
    TextItemFixture item(fixture.paper(), 5);
    QSignalSpy repeats(&item, &BaseTextBarcode::repeatlistChanged);
    // {1} equals the default repeat list, so no change is signalled.
    item.setRepeatlist({1});
    QCOMPARE(repeats.count(), 0);
    item.setRepeatlist({2});
    QCOMPARE(repeats.count(), 1);
}

void TextBaseTest::changingTheTextClearsTheFirstCreateFlag()
{
    LabelFixture fixture;
    TextItemFixture item(fixture.paper(), 5);
    item.setFirstcreate(true);
    item.setTextlist({QStringLiteral("abc")});
    QVERIFY(!item.firstcreate());
    // contentUpdates counts the fixture's updateContent calls: the text change triggers exactly
    // one.
    QCOMPARE(item.contentUpdates, 1);
}

void TextBaseTest::segmentTurnedIntoADataColumnGetsTheFirstColumn()
{
    LabelFixture fixture;
    DatabaseManager *sources = DatabaseManager::instance();
    sources->setMapColumnData(QStringLiteral("book"),
                              {{QStringLiteral("1"), {QStringLiteral("first"), QStringLiteral("x")}},
                               {QStringLiteral("2"), {QStringLiteral("second")}}});
    sources->setCurrentId(QStringLiteral("book"));
    TextItemFixture *item =
        addText(fixture, 5, {QStringLiteral("a"), QStringLiteral("b")}, QRectF(0, 0, 40, 20));
    item->setCurrentdatalist({QString(), QString()});
    item->setCurrentindex(1);
    // Only the segment at the current index, 1, is turned into a data column: it takes the first
    // column key "1" and shows "first", while segment 0 keeps "a" and an empty key.
    item->setDatasourcelist({1, 1});
    QCOMPARE(item->currentdatalist(), (QStringList{QString(), QStringLiteral("1")}));
    QCOMPARE(item->textlist(), (QStringList{QStringLiteral("a"), QStringLiteral("first")}));
    // Clears the shared manager so later tests start with no data source.
    sources->removeData(QStringLiteral("book"));
}

void TextBaseTest::creationTextsFollowTheDataSource()
{
    LabelFixture fixture;
    TextItemFixture *item =
        addText(fixture, 5, {QStringLiteral("fixed"), QStringLiteral("column")}, QRectF(0, 0, 40, 20));
    item->setCurrentdatalist({QString(), QStringLiteral("old")});
    item->setDatasourcelist({0, 1});

    // With no source, the column key stays empty, the fixed segment's text is cleared, and the
    // column segment keeps both its text and its old column key.
    item->initDataSourceText(); // no data source loaded
    QCOMPARE(item->dataColumnKey(), QString());
    QCOMPARE(item->textlist(), (QStringList{QString(), QStringLiteral("column")}));
    QCOMPARE(item->currentdatalist(), (QStringList{QString(), QStringLiteral("old")}));

    // A source registered under the scene's data file key with one column, "7", makes that column
    // the item's key and the column segment's current data.
    DatabaseManager::instance()->setMapColumnData(fixture.scene()->getDataFileKey(),
                                                  {{QStringLiteral("7"), {QStringLiteral("v")}}});
    item->initDataSourceText();
    QCOMPARE(item->dataColumnKey(), QStringLiteral("7"));
    QCOMPARE(item->currentdatalist(), (QStringList{QString(), QStringLiteral("7")}));
    DatabaseManager::instance()->removeData(fixture.scene()->getDataFileKey());
}

void TextBaseTest::sharedFieldTextReachesEveryItemListingIt()
{
    LabelFixture fixture;
    TextItemFixture *text = addText(fixture, 5, {QStringLiteral("a")}, QRectF(0, 0, 40, 20));
    TextItemFixture *barcode =
        addText(fixture, 7, {QStringLiteral("x"), QStringLiteral("b")}, QRectF(0, 30, 40, 20));
    TextItemFixture *unrelated = addText(fixture, 5, {QStringLiteral("c")}, QRectF(0, 60, 40, 20));
    TextItemFixture *notShared = addText(fixture, 12, {QStringLiteral("d")}, QRectF(0, 90, 40, 20));
    text->setShareFieldNameList({QStringLiteral("F")});
    barcode->setShareFieldNameList({QString(), QStringLiteral("F")});
    notShared->setShareFieldNameList({QStringLiteral("F")});

    text->setTextlist({QStringLiteral("shared")});
    QSignalSpy names(text, &BaseTextBarcode::sharefiedldlistNameChanged);
    text->setShareFieldNameList({QStringLiteral("F")}); // the same names again: share the text out
    // Passing the same names emits no name change, yet still pushes segment 0's "shared" into the
    // barcode's segment named F, at index 1.
    QCOMPARE(names.count(), 0);

    QCOMPARE(barcode->textlist(), (QStringList{QStringLiteral("x"), QStringLiteral("shared")}));
    QCOMPARE(unrelated->textlist(), QStringList{QStringLiteral("c")});
    QCOMPARE(notShared->textlist(), QStringList{QStringLiteral("d")}); // tables are not text-sharing kinds
}

void TextBaseTest::sharedFieldGivesTheSegmentItsKind()
{
    LabelFixture fixture;
    ShareFieldProperty fields;
    fields.names = QStringList{QStringLiteral("Serial"), QStringLiteral("Day")};
    fields.kinds = QList<int>{2, 3};
    // The paper's shared-field table gives each name a segment kind: Serial maps to 2 and Day to
    // 3.
    fixture.paper()->setProperty(kShareFieldListProperty, QVariant::fromValue(fields));
    TextItemFixture *item = addText(fixture, 5, {QStringLiteral("001")}, QRectF(0, 0, 40, 20));
    TextItemFixture *other = addText(fixture, 8, {QStringLiteral("old")}, QRectF(0, 30, 40, 20));
    other->setShareFieldNameList({QStringLiteral("Serial")});
    item->setShareFieldNameList({QStringLiteral("Serial")});
    // Sets the item's segment kind to Serial's 2 and carries its "001" to the kind-8 item that
    // shares the name.
    item->updateShareFieldDataSource({QStringLiteral("Serial")});
    QCOMPARE(item->datasourcelist(), QList<int>{2});
    QCOMPARE(other->textlist(), QStringList{QStringLiteral("001")});
}

void TextBaseTest::editCommitCoversEverySharingItemInOneStep()
{
    LabelFixture fixture;
    TextItemFixture *text = addText(
        fixture, 5, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("001")}, QRectF(0, 0, 40, 20));
    TextItemFixture *barcode = addText(fixture, 7, {QStringLiteral("001")}, QRectF(0, 30, 40, 20));
    text->setShareFieldNameList({QString(), QString(), QStringLiteral("N")});
    barcode->setShareFieldNameList({QStringLiteral("N")});
    barcode->setDatasourcelist({2});

    // Commits "042" to segment 2 of text; the barcode's only segment shares the name N, so it
    // takes the text too, and since its kind is 2 its serial text follows.
    fixture.scene()->onEditFocusOutTextChanged(text, 2, QStringLiteral("042"));
    QCOMPARE(text->textlist(),
             (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("042")}));
    QCOMPARE(barcode->textlist(), QStringList{QStringLiteral("042")});
    QCOMPARE(barcode->seriestextlist(), QStringList{QStringLiteral("042")});
    QUndoStack *stack = fixture.scene()->undoStack();
    // Both items change under a single undo command: undo restores "001" in each, and redo brings
    // "042" back.
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QCOMPARE(text->textlist(),
             (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("001")}));
    QCOMPARE(barcode->textlist(), QStringList{QStringLiteral("001")});
    stack->redo();
    QCOMPARE(text->textlist(),
             (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("042")}));
    QCOMPARE(barcode->textlist(), QStringList{QStringLiteral("042")});

    // An index outside the lists changes nothing and pushes nothing.
    fixture.scene()->onEditFocusOutTextChanged(text, 5, QStringLiteral("x"));
    QCOMPARE(stack->count(), 1);
}

void TextBaseTest::fittingATwoLineTextTakesTheWiderLine()
{
    LabelFixture fixture;
    TextItemFixture *item =
        addText(fixture, 5, {QStringLiteral("short\nmuch longer line")}, QRectF(0, 0, 10, 10));
    // The width comes from the wider of the two lines and the height from the whole two-line text,
    // both measured through the application style's itemTextRect in the item's font.
    item->adjustSizeToText();
    const QFontMetrics metrics(item->itemFont());
    const QStyle *style = QApplication::style();
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    QCOMPARE(
        item->w(),
        double(
            style->itemTextRect(metrics, QRect(), flags, true, QStringLiteral("much longer line")).width()));
    QCOMPARE(item->h(),
             double(style->itemTextRect(metrics, QRect(), flags, true, item->displayedText()).height()));
    QVERIFY(item->h() >= metrics.height() + metrics.lineSpacing()); // two lines, not one

    TextItemFixture *barcode = addText(fixture, 7, {QStringLiteral("a\nb")}, QRectF(0, 0, 10, 10));
    // A kind-7 item keeps its 10 by 10 box: this fitting leaves it unchanged.
    barcode->adjustSizeToText();
    QCOMPARE(QSizeF(barcode->w(), barcode->h()), QSizeF(10, 10));
}

TESSRA_TEST(TextBaseTest)
#include "TextBaseTest.moc"
