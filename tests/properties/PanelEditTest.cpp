/*
 * Tests edits made through the real editors of the item property panel on a LabelFixture label.
 * Each test selects items, finds an editor by key with editorOf, changes it as a user would, then
 * checks the item properties, the value signals the panel emits, the undo stack and the state the
 * panel keeps, read with kept. PanelSpies records every value signal with its key, and
 * kTwoTextEdits drives one data-driven test with five edits on two texts that start out different.
 * Several tests also check whether an edit rebuilds the panel (label.panel() changes) or keeps it.
 */
#include "AlignmentStruct.h"
#include "BarcodeFixture.h"
#include "BarcodeTypeManager.h"
#include "CheckBoxStruct.h"
#include "ComboBoxStruct.h"
#include "ContentStruct.h"
#include "ContentWidget.h"
#include "DatabaseManager.h"
#include "GraphicsScene.h"
#include "LineEditStruct.h"
#include "LineItem.h"
#include "LocationSize.h"
#include "MyDoubleSpinBox.h"
#include "PanelFixture.h"
#include "PaperItem.h"
#include "PromptNameStruct.h"
#include "QtProperty.h"
#include "ShareFieldProperty.h"
#include "SpinBoxStruct.h"
#include "TableFixture.h"
#include "TestRegistry.h"
#include "TextDataStruct.h"
#include "UnitConversion.h"
#include "VComboBox.h"
#include "VwAligment.h"
#include "VwBaseLineEdit.h"
#include "VwComboBox.h"
#include "VwDoubleSpinBox.h"
#include "VwLineEdit.h"
#include "VwPromptName.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QThread>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <iterator>

using namespace PanelFixture;

namespace {

using Items = QList<QGraphicsItem *>;

// Every value signal of a panel: which signal, the key (copied while it is
// valid) and the value.
struct PanelSpies
{
    struct Call
    {
        QString key;
        QVariant value;
    };

    // Each connection uses context as receiver, so all seven end when the PanelSpies is destroyed.
    // record returns a generic lambda that appends to the list it is given, letting one helper
    // serve every value type by wrapping the value with QVariant::fromValue.
    explicit PanelSpies(ItemProWidget *panel)
    {
        auto record = [](QList<Call> &calls) {
            return [&calls](const char *key, const auto &value) {
                calls.append({QString::fromUtf8(key), QVariant::fromValue(value)});
            };
        };
        QObject::connect(panel, &ItemProWidget::boolValueChanged, &context, record(boolSpy));
        QObject::connect(panel, &ItemProWidget::intValueChanged, &context, record(intSpy));
        QObject::connect(panel, &ItemProWidget::doubleValueChanged, &context, record(doubleSpy));
        QObject::connect(panel, &ItemProWidget::stringValueChanged, &context, record(stringSpy));
        QObject::connect(panel, &ItemProWidget::boolListValueChanged, &context, record(boolListSpy));
        QObject::connect(panel, &ItemProWidget::intListValueChanged, &context, record(intListSpy));
        QObject::connect(panel, &ItemProWidget::stringListValueChanged, &context, record(stringListSpy));
    }
    // Sums all seven lists; tests use it to assert that an edit emitted exactly a given number of
    // signals, or none at all.
    int total() const
    {
        return boolSpy.size() + intSpy.size() + doubleSpy.size() + stringSpy.size() + boolListSpy.size() +
               intListSpy.size() + stringListSpy.size();
    }
    QObject context;
    QList<Call> boolSpy;
    QList<Call> intSpy;
    QList<Call> doubleSpy;
    QList<Call> stringSpy;
    QList<Call> boolListSpy;
    QList<Call> intListSpy;
    QList<Call> stringListSpy;
};

// Reads the label's shared-field registry, kept as a property of the paper item; tests compare its
// names and kinds.
ShareFieldProperty shareFields(LabelFixture &label)
{
    return label.paper()->property(kShareFieldListProperty).value<ShareFieldProperty>();
}

// One edit made through a real editor of the panel, on two texts whose values
// of the edited property differ.
struct TwoTextEdit
{
    // name labels the data row; property is the item property read back; makeDifferent gives the
    // two texts differing values before selection; edit drives the editor; sent is the value both
    // texts must hold afterwards.
    const char *name;
    const char *property;
    std::function<void(TextItem *first, TextItem *second)> makeDifferent;
    std::function<void(ItemProWidget *panel)> edit;
    QVariant sent;
};

// Five edits through four editor kinds: combo edit text, two double spin boxes and two button
// groups. For example, font sizes 9 and 14 both become 12.5.
const TwoTextEdit kTwoTextEdits[] = {
    {"font size", "fontsize",
     [](TextItem *a, TextItem *b) {
         a->setProperty("fontsize", 9.0);
         b->setProperty("fontsize", 14.0);
     },
     [](ItemProWidget *panel) { editorOf<VwComboBox>(panel, "fontsize")->comboBox()->setEditText("12.5"); },
     QVariant(12.5)},
    {"letter spacing", "fontletterspacing",
     [](TextItem *a, TextItem *b) {
         a->setProperty("fontletterspacing", 0.0);
         b->setProperty("fontletterspacing", 1.0);
     },
     [](ItemProWidget *panel) {
         editorOf<VwDoubleSpinBox>(panel, "fontletterspacing")->spinBox()->setValue(3.0);
     },
     QVariant(3.0)},
    {"line spacing", "linespacing",
     [](TextItem *a, TextItem *b) {
         a->setProperty("linespacing", 0.0);
         b->setProperty("linespacing", 2.0);
     },
     [](ItemProWidget *panel) { editorOf<VwDoubleSpinBox>(panel, "linespacing")->spinBox()->setValue(4.0); },
     QVariant(4.0)},
    {"italic", "fontitalic",
     [](TextItem *a, TextItem *b) {
         a->setProperty("fontitalic", false);
         b->setProperty("fontitalic", true);
     },
     [](ItemProWidget *panel) {
         // The box shows italic on when any of the pair is: the click clears it for both.
         editorOf<VwAligment>(panel, "fontbius")->buttonGroup()->button(1)->click();
     },
     QVariant(false)},
    {"alignment", "alignment",
     [](TextItem *a, TextItem *b) {
         a->setProperty("alignment", 0);
         b->setProperty("alignment", 1);
     },
     [](ItemProWidget *panel) { editorOf<VwAligment>(panel, "textalignment")->buttonGroup()->button(2)->click(); },
     QVariant(2)},
};

} // namespace

class PanelEditTest : public QObject
{
    Q_OBJECT

private slots:
    void xFieldMovesTheSelectionAsOneRectCommand();
    void fontStyleIsFourFlagsInOneStep();
    void editOfTwoTextsIsOneStepThatRestoresEachOwnValue_data();
    void editOfTwoTextsIsOneStepThatRestoresEachOwnValue();
    void sizeEditOfTextsAndATableIsOneStep();
    void sameValueEmitsAndPushesNothing();
    void unfinishedFontSizeIsSilent();
    void emptiedNumberFieldIsSilent();
    void symbologyRebuildsThePanelCheckCodeDoesNot();
    void sharedFieldEnterRegistersSpreadsAndUndoes();
    void emptiedSharedFieldWithEnterUnregisters();
    void sharedSegmentsFollowAKindAndColumnChange();
    void multiSelectionEditKeepsEachItemsOwnEntries();
    void refreshShowsTheItemsValues();
    void printThreadRefreshTouchesNoPanel();
};

// Typing 12.5 into the x field emits a single double signal with key "l", pushes one command and
// moves only x. The check converts pixels back to mm at kDpi and allows 0.01 for rounding.
void PanelEditTest::xFieldMovesTheSelectionAsOneRectCommand()
{
    LabelFixture label;
    TextItem *text = addText(label, {0});
    // px converts millimetres to scene pixels, so the x field shows 2.
    text->setPos(LabelFixture::px(2), LabelFixture::px(3));
    ItemProWidget *panel = select(label, {text});
    auto *editor = editorOf<LocationSize>(panel, "rect");
    QVERIFY(editor);
    QCOMPARE(editor->field(0)->text(), QStringLiteral("2"));
    PanelSpies spies(panel);
    QUndoStack *stack = label.scene()->undoStack();
    const QPointF before = text->pos();

    editor->field(0)->setText(QStringLiteral("12.5"));
    QCOMPARE(spies.total(), 1);
    QCOMPARE(spies.doubleSpy.size(), 1);
    QCOMPARE(spies.doubleSpy.first().key, QStringLiteral("l"));
    QCOMPARE(spies.doubleSpy.first().value.toDouble(), 12.5);
    QCOMPARE(stack->count(), 1);
    QVERIFY(qAbs(UnitConversion::itemPixelToMM(text->pos().x(), LabelFixture::kDpi) - 12.5) < 0.01);
    QCOMPARE(text->pos().y(), before.y());

    stack->undo();
    QCOMPARE(text->pos(), before);
    // The command refreshed the panel from the item: the field shows 2 again.
    QCOMPARE(kept<LocationSizeStruct>(label.panel(), "rect").x, 2.0);
    stack->redo();
    QVERIFY(qAbs(UnitConversion::itemPixelToMM(text->pos().x(), LabelFixture::kDpi) - 12.5) < 0.01);
}

// One click on button 3 of the style group emits all four flags, in the order bold, italic,
// underline, strikeout, as a single undo step. Bold stays on because the item had it and strikeout
// turns on; undo clears strikeout and keeps bold.
void PanelEditTest::fontStyleIsFourFlagsInOneStep()
{
    LabelFixture label;
    TextItem *text = addText(label, {0});
    text->setProperty("fontbold", true);
    ItemProWidget *panel = select(label, {text});
    auto *editor = editorOf<VwAligment>(panel, "fontbius");
    QVERIFY(editor);
    QVERIFY(editor->buttonGroup()->button(0)->isChecked());
    PanelSpies spies(panel);
    editor->buttonGroup()->button(3)->click();
    QStringList keys;
    for (const PanelSpies::Call &call : qAsConst(spies.boolSpy))
        keys << call.key;
    QCOMPARE(keys, (QStringList{"fontbold", "fontitalic", "fontunderline", "fontstrikeout"}));
    QCOMPARE(spies.total(), 4);
    QVERIFY(text->property("fontbold").toBool() && text->property("fontstrikeout").toBool());
    QCOMPARE(label.scene()->undoStack()->count(), 1);
    label.scene()->undoStack()->undo();
    QVERIFY(text->property("fontbold").toBool());
    QVERIFY(!text->property("fontstrikeout").toBool());
}

void PanelEditTest::editOfTwoTextsIsOneStepThatRestoresEachOwnValue_data()
{
    QTest::addColumn<int>("edit");
    // One data row per entry, carrying its index and named after it; the cast is needed because
    // std::size returns an unsigned type.
    for (int i = 0; i < int(std::size(kTwoTextEdits)); ++i)
        QTest::newRow(kTwoTextEdits[i].name) << i;
}

// After the edit both texts hold sent through one command. Undo must give each text back its own
// earlier value rather than a shared one; redo reapplies sent, and a second undo restores again.
void PanelEditTest::editOfTwoTextsIsOneStepThatRestoresEachOwnValue()
{
    QFETCH(int, edit);
    const TwoTextEdit &c = kTwoTextEdits[edit];
    LabelFixture label;
    TextItem *first = addText(label, {0}, 0, 0);
    TextItem *second = addText(label, {0}, 0, 0);
    c.makeDifferent(first, second);
    const QVariant firstValue = first->property(c.property);
    const QVariant secondValue = second->property(c.property);
    // Guards the premise: if the values were equal, the undo check below would prove nothing.
    QVERIFY(firstValue != secondValue);
    ItemProWidget *panel = select(label, {first, second});
    QUndoStack *stack = label.scene()->undoStack();

    c.edit(panel);
    QCOMPARE(first->property(c.property), c.sent);
    QCOMPARE(second->property(c.property), c.sent);
    QCOMPARE(stack->count(), 1);

    stack->undo();
    QCOMPARE(first->property(c.property), firstValue);
    QCOMPARE(second->property(c.property), secondValue);
    stack->redo();
    QCOMPARE(first->property(c.property), c.sent);
    QCOMPARE(second->property(c.property), c.sent);
    stack->undo();
    QCOMPARE(second->property(c.property), secondValue);
}

// Two texts (40 and 60 wide) and a table selected together build only the rect row. Typing 30 into
// field 2 sets all three widths to 30 mm in pixels, within half a pixel, as one step, and undo
// restores each width separately.
void PanelEditTest::sizeEditOfTextsAndATableIsOneStep()
{
    LabelFixture label;
    TextItem *first = addText(label, {0});
    TextItem *second = addText(label, {0});
    TableItem *table = addTable(label, 1, 2, QRectF(0, 0, 90, 30));
    first->setProperty("w", 40.0);
    second->setProperty("w", 60.0);
    const double tableWidth = table->property("w").toDouble();
    ItemProWidget *panel = select(label, {first, second, table});
    QCOMPARE(panel->builtKeys(), QStringList{"rect"});
    editorOf<LocationSize>(panel, "rect")->field(2)->setText(QStringLiteral("30"));
    const double wanted = UnitConversion::itemMMToPixel(30, LabelFixture::kDpi);
    for (QGraphicsItem *item : Items{first, second, table})
        QVERIFY(qAbs(item->toGraphicsObject()->property("w").toDouble() - wanted) < 0.5);
    QCOMPARE(label.scene()->undoStack()->count(), 1);
    label.scene()->undoStack()->undo();
    QCOMPARE(first->property("w").toDouble(), 40.0);
    QCOMPARE(second->property("w").toDouble(), 60.0);
    QVERIFY(qAbs(table->property("w").toDouble() - tableWidth) < 0.01);
}

// Setting letter spacing to the 2.0 it already has and clicking the alignment already shown push
// no command and emit no double signal.
void PanelEditTest::sameValueEmitsAndPushesNothing()
{
    LabelFixture label;
    TextItem *text = addText(label, {0}, 0, 0);
    text->setProperty("fontletterspacing", 2.0);
    ItemProWidget *panel = select(label, {text});
    PanelSpies spies(panel);
    editorOf<VwDoubleSpinBox>(panel, "fontletterspacing")->spinBox()->setValue(2.0);
    editorOf<VwAligment>(panel, "textalignment")->buttonGroup()->button(0)->click();
    QCOMPARE(label.scene()->undoStack()->count(), 0);
    // The alignment click re-sends the value shown; it changes no item.
    QCOMPARE(spies.doubleSpy.size(), 0);
}

// "12." and an empty text are unfinished sizes: each emits no string signal, pushes nothing and
// leaves the size at 9. "12.5" then emits once with key fontsize, sets the item, is kept as the
// panel's edit text and pushes one command.
void PanelEditTest::unfinishedFontSizeIsSilent()
{
    LabelFixture label;
    TextItem *text = addText(label, {0});
    text->setProperty("fontsize", 9.0);
    ItemProWidget *panel = select(label, {text});
    VComboBox *box = editorOf<VwComboBox>(panel, "fontsize")->comboBox();
    PanelSpies spies(panel);
    for (const char *typing : {"12.", ""}) {
        box->setEditText(QLatin1String(typing));
        QCOMPARE(spies.stringSpy.size(), 0);
        QCOMPARE(label.scene()->undoStack()->count(), 0);
        QCOMPARE(text->property("fontsize").toDouble(), 9.0);
    }
    box->setEditText(QStringLiteral("12.5"));
    QCOMPARE(spies.stringSpy.size(), 1);
    QCOMPARE(spies.stringSpy.first().key, QStringLiteral("fontsize"));
    QCOMPARE(spies.stringSpy.first().value.toString(), QStringLiteral("12.5"));
    QCOMPARE(text->property("fontsize").toDouble(), 12.5);
    QCOMPARE(kept<ComboBoxStruct>(label.panel(), "fontsize").editText, QStringLiteral("12.5"));
    QCOMPARE(label.scene()->undoStack()->count(), 1);
}

// The repeat field shows 4, the entry at index 1 of repeatlist {1, 4}. Clearing it emits no int
// signal and changes nothing; typing 3 replaces only that entry, giving {1, 3} in one command.
void PanelEditTest::emptiedNumberFieldIsSilent()
{
    LabelFixture label;
    TextItem *text = addText(label, {0, 2}, 1);
    text->setProperty("repeatlist", QVariant::fromValue(QList<int>{1, 4}));
    ItemProWidget *panel = select(label, {text});
    auto *repeat = editorOf<VwLineEdit>(panel, "repeat");
    QVERIFY(repeat);
    QCOMPARE(repeat->lineEdit()->text(), QStringLiteral("4"));
    PanelSpies spies(panel);
    repeat->lineEdit()->clear();
    QCOMPARE(spies.intSpy.size(), 0);
    QCOMPARE(text->property("repeatlist").value<QList<int>>(), (QList<int>{1, 4}));
    QCOMPARE(label.scene()->undoStack()->count(), 0);
    repeat->lineEdit()->setText(QStringLiteral("3"));
    QCOMPARE(text->property("repeatlist").value<QList<int>>(), (QList<int>{1, 3}));
    QCOMPARE(label.scene()->undoStack()->count(), 1);

    // An emptied position field moves nothing either.
    auto *location = editorOf<LocationSize>(label.panel(), "rect");
    const QPointF at = text->pos();
    location->field(1)->clear();
    QCOMPARE(text->pos(), at);
}

// Changing the check code keeps the same panel and pushes one command. Changing the symbology to
// type 25 builds a new panel whose keys differ and lack density, pushes a second command, and undo
// brings back type 89.
void PanelEditTest::symbologyRebuildsThePanelCheckCodeDoesNot()
{
    LabelFixture label;
    BarcodeItem *barcode = addBarcode(label, 89, {"1234567890123"});
    ItemProWidget *panel = select(label, {barcode});
    QVERIFY(panel->builtKeys().contains(QStringLiteral("checkcode")));
    VComboBox *check = editorOf<VwComboBox>(panel, "checkcode")->comboBox();
    QVERIFY(check->count() > 1);
    // Picks an index different from the current one so the change is real whatever the default: 0
    // becomes 1, anything else becomes 0.
    check->setCurrentIndex(check->currentIndex() == 0 ? 1 : 0);
    QCOMPARE(label.panel(), panel);
    QCOMPARE(label.scene()->undoStack()->count(), 1);

    VComboBox *type = editorOf<VwComboBox>(panel, "barcodetype")->comboBox();
    const QStringList keysBefore = panel->builtKeys();
    // Code 93 keeps no narrow bar: its panel has no density row.
    const int code93 = BarcodeTypeManager::getInstance().getBarcodeTypeIndex(25);
    QVERIFY(code93 >= 0);
    type->setCurrentIndex(code93);
    QCOMPARE(barcode->property("barcodetype").toInt(), 25);
    QVERIFY(label.panel() != panel);
    QVERIFY(label.panel()->builtKeys() != keysBefore);
    QVERIFY(!label.panel()->builtKeys().contains(QStringLiteral("density")));
    QCOMPARE(label.scene()->undoStack()->count(), 2);
    label.scene()->undoStack()->undo();
    QCOMPARE(barcode->property("barcodetype").toInt(), 89);
}

// The carrier registers "Code" with text X1. Typing "Lot" alone registers nothing; Enter registers
// it, sets it on both selected texts, rebuilds the panel and pushes one command. Typing the
// existing "Code" and pressing Enter registers nothing new but gives both texts Code and its X1
// text. Undoing everything leaves only Code registered, the two texts with no field name and their
// default "t0" text, and the carrier unchanged.
void PanelEditTest::sharedFieldEnterRegistersSpreadsAndUndoes()
{
    LabelFixture label;
    TextItem *carrier = addText(label, {0});
    carrier->setProperty("textlist", QStringList{"X1"});
    carrier->setProperty("sharefieldnamelist", QStringList{"Code"});
    ItemManager::getInstance()->addShareField(QStringLiteral("Code"), 0);
    TextItem *first = addText(label, {0});
    TextItem *second = addText(label, {0});
    ItemProWidget *panel = select(label, {first, second});
    QUndoStack *stack = label.scene()->undoStack();

    VComboBox *box = editorOf<VwComboBox>(panel, "sharefield")->comboBox();
    box->setEditText(QStringLiteral("Lot"));
    QCOMPARE(shareFields(label).names, QStringList{"Code"});
    QCOMPARE(label.panel(), panel);
    // The commit happens on Return in the combo's line edit, not on every text change.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(shareFields(label).names, (QStringList{"Code", "Lot"}));
    for (TextItem *item : {first, second})
        QCOMPARE(item->property("sharefieldnamelist").toStringList(), QStringList{"Lot"});
    QVERIFY(label.panel() != panel);
    QCOMPARE(kept<ComboBoxStruct>(label.panel(), "sharefield").editText, QStringLiteral("Lot"));
    QCOMPARE(stack->count(), 1);

    // A further keystroke after Enter is no commit: a half-typed name stays unregistered.
    box = editorOf<VwComboBox>(label.panel(), "sharefield")->comboBox();
    box->setEditText(QStringLiteral("Co"));
    QCOMPARE(shareFields(label).names, (QStringList{"Code", "Lot"}));
    // The name of an existing field brings its segment's text along.
    box->setEditText(QStringLiteral("Code"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(shareFields(label).names, (QStringList{"Code", "Lot"}));
    for (TextItem *item : {first, second}) {
        QCOMPARE(item->property("sharefieldnamelist").toStringList(), QStringList{"Code"});
        QCOMPARE(item->property("textlist").toStringList(), QStringList{"X1"});
    }

    // Undoes every command without assuming how many the second Enter pushed.
    while (stack->canUndo())
        stack->undo();
    QCOMPARE(shareFields(label).names, QStringList{"Code"});
    for (TextItem *item : {first, second}) {
        QCOMPARE(item->property("sharefieldnamelist").toStringList(), QStringList{QString()});
        QCOMPARE(item->property("textlist").toStringList(), QStringList{"t0"});
    }
    QCOMPARE(carrier->property("textlist").toStringList(), QStringList{"X1"});
}

// Emptying the text registers nothing until Enter; Enter then removes Lot from the registry,
// clears the text's field name and rebuilds the panel. Undo restores both the registration and the
// name.
void PanelEditTest::emptiedSharedFieldWithEnterUnregisters()
{
    LabelFixture label;
    TextItem *text = addText(label, {0});
    text->setProperty("sharefieldnamelist", QStringList{"Lot"});
    ItemManager::getInstance()->addShareField(QStringLiteral("Lot"), 0);
    ItemProWidget *panel = select(label, {text});
    VComboBox *box = editorOf<VwComboBox>(panel, "sharefield")->comboBox();
    QCOMPARE(box->currentText(), QStringLiteral("Lot"));
    box->setEditText(QString());
    QCOMPARE(shareFields(label).names, QStringList{"Lot"});
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(shareFields(label).names, QStringList());
    QCOMPARE(text->property("sharefieldnamelist").toStringList(), QStringList{QString()});
    QVERIFY(label.panel() != panel);
    label.scene()->undoStack()->undo();
    QCOMPARE(shareFields(label).names, QStringList{"Lot"});
    QCOMPARE(text->property("sharefieldnamelist").toStringList(), QStringList{"Lot"});
}

// Segments that share a field are one value: a kind or data column chosen for
// one of them holds for every other, wherever it stands on the label.
void PanelEditTest::sharedSegmentsFollowAKindAndColumnChange()
{
    const QString source = QStringLiteral("shared-columns");
    // A source with two columns, "1" and "2", made current so the content editor's column box has
    // at least two entries; it is removed again at the end of the test.
    DatabaseManager::instance()->setMapColumnData(source, {{"1", {"apple", "pear"}}, {"2", {"red", "green"}}});
    DatabaseManager::instance()->setCurrentId(source);
    LabelFixture label;
    TextItem *edited = addText(label, {0, 0});
    TextItem *sharing = addText(label, {0, 0}, 1);
    TextItem *other = addText(label, {0});
    // The shared segment is the edited item's first and the sharing item's second.
    edited->setProperty("sharefieldnamelist", QStringList{"Lot", QString()});
    sharing->setProperty("sharefieldnamelist", QStringList{QString(), "Lot"});
    ItemManager::getInstance()->addShareField(QStringLiteral("Lot"), 0);
    ItemProWidget *panel = select(label, {edited});
    auto *content = editorOf<ContentWidget>(panel, "textlist");
    QVERIFY(content);

    // Kind 1 on the edited item's first segment gives datasourcelist {1, 0}; the sharing item's
    // second segment follows, giving {0, 1}, the unshared item stays {0}, and the registry records
    // kind 1 for the field.
    content->kindBox()->setCurrentIndex(1);
    QCOMPARE(edited->property("datasourcelist").value<QList<int>>(), (QList<int>{1, 0}));
    QCOMPARE(sharing->property("datasourcelist").value<QList<int>>(), (QList<int>{0, 1}));
    QCOMPARE(other->property("datasourcelist").value<QList<int>>(), QList<int>{0});
    QCOMPARE(shareFields(label).kinds, QList<int>{1});

    // The editor is fetched from the label's current panel. Column index 1 selects column "2" for
    // both shared segments, while the sharing item's unshared first segment gets none.
    content = editorOf<ContentWidget>(label.panel(), "textlist");
    QVERIFY(content);
    QVERIFY(content->columnBox()->count() >= 2);
    content->columnBox()->setCurrentIndex(1);
    QCOMPARE(edited->property("currentdatalist").toStringList().value(0), QStringLiteral("2"));
    QCOMPARE(sharing->property("currentdatalist").toStringList().value(1), QStringLiteral("2"));
    QCOMPARE(sharing->property("currentdatalist").toStringList().value(0), QString());
    DatabaseManager::instance()->removeData(source);
}

// Two texts with different two-segment lists make the editor show one blank segment. Typing "new"
// replaces only segment 0 in each, keeping a1 and b1, in one command. Switching segment 0 to
// keyboard input sets keyinputlist {1, 0} on both and leaves each item's own prompt names; undoing
// everything restores the texts and {0, 0}.
void PanelEditTest::multiSelectionEditKeepsEachItemsOwnEntries()
{
    LabelFixture label;
    TextItem *first = addText(label, {0, 0});
    TextItem *second = addText(label, {0, 0});
    first->setProperty("textlist", QStringList{"a0", "a1"});
    second->setProperty("textlist", QStringList{"b0", "b1"});
    first->setProperty("promptnamelist", QStringList{"pa", "pa1"});
    second->setProperty("promptnamelist", QStringList{"pb", "pb1"});
    ItemProWidget *panel = select(label, {first, second});
    auto *content = editorOf<ContentWidget>(panel, "textlist");
    QVERIFY(content);
    // The items differ: the editor shows one blank segment.
    QCOMPARE(content->shownState().textList, QStringList{QString()});

    content->textField()->setPlainText(QStringLiteral("new"));
    QCOMPARE(first->property("textlist").toStringList(), (QStringList{"new", "a1"}));
    QCOMPARE(second->property("textlist").toStringList(), (QStringList{"new", "b1"}));
    QCOMPARE(label.scene()->undoStack()->count(), 1);

    // Switching the first segment to keyboard input keeps every prompt name.
    auto *prompt = editorOf<VwPromptName>(label.panel(), "promptname");
    QVERIFY(prompt);
    prompt->buttonGroup()->button(1)->click();
    QCOMPARE(first->property("keyinputlist").value<QList<int>>(), (QList<int>{1, 0}));
    QCOMPARE(second->property("keyinputlist").value<QList<int>>(), (QList<int>{1, 0}));
    QCOMPARE(first->property("promptnamelist").toStringList(), (QStringList{"pa", "pa1"}));
    QCOMPARE(second->property("promptnamelist").toStringList(), (QStringList{"pb", "pb1"}));

    QUndoStack *stack = label.scene()->undoStack();
    while (stack->canUndo())
        stack->undo();
    QCOMPARE(first->property("textlist").toStringList(), (QStringList{"a0", "a1"}));
    QCOMPARE(second->property("textlist").toStringList(), (QStringList{"b0", "b1"}));
    QCOMPARE(second->property("keyinputlist").value<QList<int>>(), (QList<int>{0, 0}));
}

void PanelEditTest::refreshShowsTheItemsValues()
{
    LabelFixture label;
    TextItem *text = addText(label, {0}, 0, 4);
    ItemProWidget *panel = select(label, {text});
    auto *stretch = editorOf<VwDoubleSpinBox>(panel, "stretch");
    QVERIFY(stretch && stretch->spinBox()->isEnabled());
    // The second argument sets the row's enabled state: false disables both the kept struct and
    // the spin box, true enables them again.
    panel->updatePropertyValue(QStringLiteral("stretch"), false);
    QVERIFY(!kept<SpinBoxStruct>(panel, "stretch").enabled);
    QVERIFY(!stretch->spinBox()->isEnabled());
    panel->updatePropertyValue(QStringLiteral("stretch"), true);
    QVERIFY(stretch->spinBox()->isEnabled());

    auto *line = new LineItem(label.paper());
    line->setProperty("itemtype", 1);
    line->setProperty("lineAngle", 0.5);
    panel = select(label, {line});
    // A line's rect row is shown with its size locked.
    QVERIFY(kept<LocationSizeStruct>(panel, "rect").sizeLocked);
    // The stored angles read back as shown: 0.5 shows 0.0, and after the item is set to 90 the
    // refresh shows 270.
    panel->updatePropertyValue(QStringLiteral("lineAngle"), true);
    QCOMPARE(kept<SpinBoxStruct>(panel, "lineAngle").value, 0.0);
    line->setProperty("lineAngle", 90.0);
    panel->updatePropertyValue(QStringLiteral("lineAngle"), true);
    QCOMPARE(kept<SpinBoxStruct>(panel, "lineAngle").value, 270.0);

    // An ITF-14 with its bearer bar shows the bar's thickness.
    BarcodeItem *barcode = addBarcode(label, 89, {"1234567890123"});
    barcode->setProperty("thickness", 3);
    panel = select(label, {barcode});
    QVERIFY(panel->propertyOf(QStringLiteral("thickness")));
    // Thickness 3 shows as combo index 2 and thickness 1 as index 0; refreshing in both directions
    // proves the editor follows the item each time.
    QCOMPARE(kept<ComboBoxStruct>(panel, "thickness").currentIndex, 2);
    barcode->setProperty("thickness", 1);
    panel->updatePropertyValue(QStringLiteral("thickness"), true);
    QCOMPARE(editorOf<VwComboBox>(panel, "thickness")->comboBox()->currentIndex(), 0);
    barcode->setProperty("thickness", 3);
    panel->updatePropertyValue(QStringLiteral("thickness"), true);
    QCOMPARE(editorOf<VwComboBox>(panel, "thickness")->comboBox()->currentIndex(), 2);
    // A key the panel does not show changes nothing and emits nothing.
    PanelSpies spies(panel);
    panel->updatePropertyValue(QStringLiteral("stretch"), false);
    QCOMPARE(spies.total(), 0);
}

// A refresh requested from a worker thread must leave the panel as it is, neither rebuilt nor
// updated; the same refresh on the GUI thread then shows the moved x of 20 mm.
void PanelEditTest::printThreadRefreshTouchesNoPanel()
{
    LabelFixture label;
    TextItem *text = addText(label, {0});
    ItemProWidget *panel = select(label, {text});
    const double shownX = kept<LocationSizeStruct>(panel, "rect").x;
    // Moving the text to 20 mm means any refresh that did run would change the shown x.
    text->setPos(LabelFixture::px(20), text->pos().y());
    QThread *thread = QThread::create([] {
        ItemManager::getInstance()->refreshPanelValue(QStringLiteral("rect"));
        ItemManager::getInstance()->showItemsProperty({});
    });
    thread->start();
    // The 5 s bound fails the test rather than hanging it; the thread object is deleted only after
    // it has finished.
    QVERIFY(thread->wait(5000));
    delete thread;
    QCOMPARE(label.panel(), panel);
    QCOMPARE(kept<LocationSizeStruct>(panel, "rect").x, shownX);
    // On the GUI thread the same refresh shows the move.
    ItemManager::getInstance()->refreshPanelValue(QStringLiteral("rect"));
    QVERIFY(qAbs(kept<LocationSizeStruct>(panel, "rect").x - 20) < 0.01);
}

TESSRA_TEST(PanelEditTest)
#include "PanelEditTest.moc"
