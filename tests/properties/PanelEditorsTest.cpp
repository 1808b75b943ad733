/*
 * Drives each property-panel editor through its setValue and the widgets it exposes, then checks
 * what it shows and what it sends on valueChanged. Content editors are wrapped in FactoryLoop,
 * which stores every sent record and pushes it back with signals blocked, so each check sees the
 * same round trip the factory makes. The first test replays 400 seeded random add, remove, move
 * and type steps against a TextDataStruct model kept by SegmentLists, and compares lists, rows,
 * row labels and sent records after every step. The other slots each check one rule: change codes,
 * first-creation text, field names, combo commits, decimals, validators, button groups and
 * variants of the wrong type.
 */
#include "AlignmentStruct.h"
#include "ComboBoxStruct.h"
#include "ContentStruct.h"
#include "ContentWidget.h"
#include "DatabaseManager.h"
#include "ImageContent.h"
#include "ImageEmbedStruct.h"
#include "ImageWidgetStruct.h"
#include "FontBIUSStruct.h"
#include "KeyPromptStruct.h"
#include "LineEditStruct.h"
#include "PromptNameStruct.h"
#include "ItemManager.h"
#include "LocationSize.h"
#include "LocationSizeStruct.h"
#include "RichTextContent.h"
#include "SegmentLists.h"
#include "SharpnessSlider.h"
#include "SliderStruct.h"
#include "TestRegistry.h"
#include "TextDataStruct.h"
#include "VComboBox.h"
#include "VwAligment.h"
#include "VwBaseLineEdit.h"
#include "VwCheckBox.h"
#include "VwComboBox.h"
#include "VwDoubleSpinBox.h"
#include "VwItemWidget.h"
#include "VwLineEdit.h"
#include "VwPromptName.h"
#include "VwTypeButton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSlider>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Builds a content record with the given texts and kinds. The kind names and icons come from
// ItemManager's "datasourcelist" combo entries, and the record goes through
// SegmentLists::padToSegments. The list-length check in the random test expects every list of such
// a model to have one length.
TextDataStruct contentOf(const QStringList &texts, const QList<int> &kinds, int current = 0)
{
    TextDataStruct data;
    data.currentIndex = current;
    data.kindNames = ItemManager::getInstance()->getComboBoxTexts(QStringLiteral("datasourcelist"));
    data.kindIcons = ItemManager::getInstance()->getComboBoxIcons(QStringLiteral("datasourcelist"));
    data.textList = texts;
    data.dataSourceList = kinds;
    SegmentLists::padToSegments(data);
    return data;
}

// Wraps the segment data in a ContentStruct titled "Content", which is the shape
// ContentWidget::setValue takes and valueChanged sends.
QVariant contentRecord(const TextDataStruct &data)
{
    ContentStruct record;
    record.title = QStringLiteral("Content");
    record.value = QVariant::fromValue(data);
    return QVariant::fromValue(record);
}

// Unpacks the TextDataStruct from the spy's last emission. Callers use it only after an edit that
// sends, because last() on an empty spy is not allowed.
TextDataStruct sent(const QSignalSpy &spy)
{
    return spy.last().at(0).value<ContentStruct>().value.value<TextDataStruct>();
}

// The editor as its factory holds it: every value it sends is stored and
// pushed back into it with its signals blocked.
struct FactoryLoop
{
    // The spy is built in the initializer list, before the connect in the body, so it records each
    // value before the push-back runs. Blocking signals around setValue keeps the push-back from
    // emitting again and looping, and the previous blocked state is restored rather than forced to
    // false.
    explicit FactoryLoop(ContentWidget *editor) : editor(editor), spy(editor, &ContentWidget::valueChanged)
    {
        QObject::connect(editor, &ContentWidget::valueChanged, editor, [editor](const QVariant &value) {
            const bool blocked = editor->blockSignals(true);
            editor->setValue(value);
            editor->blockSignals(blocked);
        });
    }
    // Not owned. Each test declares the loop after its editor, so the loop and its spy are
    // destroyed first.
    ContentWidget *editor;
    QSignalSpy spy;
};

} // namespace

// Every slot builds its own editors on the stack. The only state shared between slots is the
// DatabaseManager data that some slots add and then remove at the end.
class PanelEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void contentEditsKeepListsAndRowsAligned();
    void contentChangeCodes();
    void contentFirstCreationShowsGreyText();
    void contentShowsGeneratedFieldNames();
    void contentShowsSegmentTextsAsPlainText();
    void contentRecordOfUnequalListsShowsWithoutLoss();
    void comboBoxCommitsOnlyInTheEnterRecord();
    void comboBoxSkipsARecordItJustSent();
    void locationSizeShowsTwoDecimalsAndSendsTheField();
    void lineEditTakesNoRejectedText();
    void longShownValueReadsFromItsStart();
    void baseLineEditReplacesALoneZero();
    void aligmentKeepsItsButtonsAndSendsFourFlags();
    void promptNameKeyboardInputEnablesTheField();
    void imageBrowseRequestAndEmbedToggle();
    void sliderShowsItsValue();
    void editorsShowAnyVariantWithoutCrash();
};

void PanelEditorsTest::contentEditsKeepListsAndRowsAligned()
{
    // An empty title is enough here; only the segment widgets are driven.
    ContentWidget editor{QString()};
    FactoryLoop loop(&editor);
    TextDataStruct model = contentOf({"a"}, {0});
    editor.setValue(contentRecord(model));
    // A fixed seed makes the 400 steps repeatable, so the step number printed by a failing
    // QVERIFY2 can be replayed.
    QRandomGenerator random(2401);
    int current = 0;
    for (int step = 0; step < 400; ++step) {
        const int count = model.textList.size();
        // Five equally likely actions: add, remove, move up, move down, or type into the current
        // segment.
        switch (random.bounded(5)) {
        case 0:
            editor.addButton()->click();
            // The model expects the added segment's text to be its index, and the new segment
            // becomes current. With three segments, the new text is "3" and current becomes 3.
            SegmentLists::appendSegment(model, QString::number(count));
            current = count;
            break;
        case 1:
            // Button 0 of the current row removes it, but the last remaining segment is kept, so
            // with one segment the model is left alone. Current stays at the same index unless the
            // last row was removed: removing row 2 of 3 moves current to 1, and removing row 0 of
            // 3 keeps it at 0.
            editor.rowWidget(current)->button(0)->click();
            if (count >= 2) {
                SegmentLists::removeSegment(model, current);
                current = current < count - 1 ? current : current - 1;
            }
            break;
        case 2:
            // Button 1 moves the segment up. At row 0 it changes nothing.
            editor.rowWidget(current)->button(1)->click();
            if (current > 0) {
                SegmentLists::swapSegments(model, current, current - 1);
                --current;
            }
            break;
        case 3:
            // Button 2 moves the segment down. At the last row it changes nothing.
            editor.rowWidget(current)->button(2)->click();
            if (current < count - 1) {
                SegmentLists::swapSegments(model, current, current + 1);
                ++current;
            }
            break;
        default: {
            // The embedded newline checks the row labels, which show the text with newlines
            // removed: "s7\nline" is shown as "s7line".
            const QString text = QStringLiteral("s%1\nline").arg(step);
            editor.textField()->setPlainText(text);
            model.textList[current] = text;
            break;
        }
        }
        const TextDataStruct shown = editor.shownState();
        QVERIFY2(SegmentLists::sameShownLists(shown, model), qPrintable(QString::number(step)));
        QCOMPARE(editor.segmentList()->count(), model.textList.size());
        QCOMPARE(editor.segmentList()->currentRow(), current);
        // Shown from the second segment on; a push-back of the same lists hides nothing.
        if (model.textList.size() >= 2)
            QVERIFY(editor.segmentList()->isVisibleTo(&editor));
        for (int row = 0; row < model.textList.size(); ++row)
            QCOMPARE(editor.rowWidget(row)->getText(), QString(model.textList.at(row)).remove('\n'));
        // -1 marks "no list seen yet". Every later list must match the first list's length.
        int sizes = -1;
        SegmentLists::forEach(model, [&sizes](auto &list, auto) {
            QVERIFY(sizes < 0 || list.size() == sizes);
            sizes = list.size();
        });
        // Nothing is sent until an edit changes the record. After that, the last sent record must
        // agree with the model, which is what the factory pushes back.
        if (!loop.spy.isEmpty())
            QVERIFY(SegmentLists::sameShownLists(sent(loop.spy), model));
    }
}

void PanelEditorsTest::contentChangeCodes()
{
    ContentWidget editor{QString()};
    FactoryLoop loop(&editor);
    // Two columns, keyed "1" and "2". setCurrentId makes this id the source the editor reads
    // fields from.
    DatabaseManager::instance()->setMapColumnData(QStringLiteral("content-codes"),
                                                  {{"1", {"apple", "pear"}}, {"2", {"red", "green"}}});
    DatabaseManager::instance()->setCurrentId(QStringLiteral("content-codes"));
    editor.setValue(contentRecord(contentOf({"a", "b"}, {0, 0})));

    // Typing sends change code 3 and replaces only the current segment's text; segment 1 keeps
    // "b".
    editor.textField()->setPlainText(QStringLiteral("typed"));
    QCOMPARE(sent(loop.spy).changeCode, 3);
    QCOMPARE(sent(loop.spy).textList, (QStringList{"typed", "b"}));

    // A kind change on segment 0 sends code 1 and touches only that segment's entry.
    editor.kindBox()->setCurrentIndex(1);
    QCOMPARE(sent(loop.spy).changeCode, 1);
    QCOMPARE(sent(loop.spy).dataSourceList, (QList<int>{1, 0}));
    // An empty column entry takes the source's first column.
    QCOMPARE(sent(loop.spy).currentDataList.value(0), QStringLiteral("1"));

    // The panel rebuilds on a kind change; a new editor shows the column box.
    ContentWidget rebuilt{QString()};
    FactoryLoop rebuiltLoop(&rebuilt);
    // The rebuilt editor takes the record the first editor last sent. That record has kind 1 on
    // the current segment, so the column box is shown and typing is disabled.
    rebuilt.setValue(contentRecord(sent(loop.spy)));
    QVERIFY(rebuilt.columnBox()->isVisibleTo(&rebuilt));
    QVERIFY(!rebuilt.textField()->isEnabled());
    // The guard skips the column change when the source provides fewer than two fields. Picking
    // field index 1 sends code 2 and stores column entry "2".
    if (rebuilt.columnBox()->count() >= 2) {
        rebuilt.columnBox()->setCurrentIndex(1);
        QCOMPARE(sent(rebuiltLoop.spy).changeCode, 2);
        QCOMPARE(sent(rebuiltLoop.spy).currentDataList.value(0), QStringLiteral("2"));
    }
    // Removed so later slots do not read this id's columns.
    DatabaseManager::instance()->removeData(QStringLiteral("content-codes"));
}

void PanelEditorsTest::contentFirstCreationShowsGreyText()
{
    ContentWidget editor{QString()};
    FactoryLoop loop(&editor);
    TextDataStruct data = contentOf({"Text"}, {0});
    data.firstCreate = true;
    editor.setValue(contentRecord(data));
    // While firstCreate is set, the field shows the given text in a style whose sheet contains
    // "225".
    QVERIFY(editor.textField()->styleSheet().contains(QStringLiteral("225")));
    QFocusEvent focusIn(QEvent::FocusIn);
    // Focusing in clears the shown text and switches to the black style. shownState still reports
    // "Text", so the clearing only affects the view.
    QApplication::sendEvent(editor.textField(), &focusIn);
    QCOMPARE(editor.textField()->toPlainText(), QString());
    QVERIFY(editor.textField()->styleSheet().contains(QStringLiteral("rgb(0, 0, 0)")));
    QCOMPARE(editor.shownState().textList, QStringList{"Text"});
    QFocusEvent focusOut(QEvent::FocusOut);
    // Leaving the field without typing restores the text and the first style.
    QApplication::sendEvent(editor.textField(), &focusOut);
    QCOMPARE(editor.textField()->toPlainText(), QStringLiteral("Text"));
    QVERIFY(editor.textField()->styleSheet().contains(QStringLiteral("225")));

    // Typing after focusing sends the typed text and clears firstCreate in the sent record.
    QApplication::sendEvent(editor.textField(), &focusIn);
    editor.textField()->setPlainText(QStringLiteral("Mine"));
    QCOMPARE(sent(loop.spy).textList, QStringList{"Mine"});
    QVERIFY(!sent(loop.spy).firstCreate);
}

void PanelEditorsTest::contentShowsGeneratedFieldNames()
{
    const QString id = QStringLiteral("content-fields");
    // Three columns give three generated names of the form "$$Field$$n". The editor shows them
    // with the "$$" markers removed, so "$$Field$$1" becomes "Field1".
    DatabaseManager::instance()->setMapColumnData(id, {{"1", {"a"}}, {"2", {"b"}}, {"3", {"c"}}});
    DatabaseManager::instance()->setCurrentId(id);
    const QStringList names = DatabaseManager::instance()->getFieldNameList(id);
    QCOMPARE(names, (QStringList{"$$Field$$1", "$$Field$$2", "$$Field$$3"}));
    ContentWidget editor{QString()};
    // Kind 1 makes the segment read from the database, and the column entry "3" selects the third
    // field.
    TextDataStruct data = contentOf({"x"}, {1});
    data.currentDataList = QStringList{"3"};
    editor.setValue(contentRecord(data));
    QCOMPARE(editor.fieldNames(), (QStringList{"Field1", "Field2", "Field3"}));
    // The segment's column entry 3 selects the third field.
    QCOMPARE(editor.columnBox()->currentIndex(), 2);
    QCOMPARE(editor.columnBox()->currentText(), QStringLiteral("Field3"));
    DatabaseManager::instance()->removeData(id);
}

void PanelEditorsTest::contentShowsSegmentTextsAsPlainText()
{
    ContentWidget editor{QString()};
    FactoryLoop loop(&editor);
    // The markup is plain text to the editor. The text field and the row label must show the tags
    // as characters and not render them.
    const QString markup = QStringLiteral("<b>A</b><img src=\"/etc/hostname\">");
    editor.setValue(contentRecord(contentOf({markup, "second"}, {0, 0})));
    QCOMPARE(editor.textField()->toPlainText(), markup);
    QCOMPARE(editor.rowWidget(0)->findChild<QLabel *>()->textFormat(), Qt::PlainText);
    // Returning to the row leaves its text as it was.
    editor.segmentList()->setCurrentRow(1);
    editor.segmentList()->setCurrentRow(0);
    QCOMPARE(editor.shownState().textList.first(), markup);
    QCOMPARE(sent(loop.spy).textList.first(), markup);
}

void PanelEditorsTest::contentRecordOfUnequalListsShowsWithoutLoss()
{
    ContentWidget editor{QString()};
    TextDataStruct data = contentOf({"a", "b"}, {0, 0});
    editor.setValue(contentRecord(data));
    // dataSourceList has one entry while textList has two. The editor ignores this record and
    // keeps showing "a" and "b".
    TextDataStruct unequal = data;
    unequal.dataSourceList = {0};
    unequal.textList = QStringList{"c", "d"};
    editor.setValue(contentRecord(unequal));
    QCOMPARE(editor.shownState().textList, (QStringList{"a", "b"}));

    // A short repeatList is padded with 1s to {4, 1, 1}, and the longer promptNameList keeps all
    // four entries.
    TextDataStruct shortLists = contentOf({"p", "q", "r"}, {0, 2, 0});
    shortLists.repeatList = {4};
    shortLists.promptNameList = QStringList{"n0", "n1", "n2", "n3"};
    editor.setValue(contentRecord(shortLists));
    QCOMPARE(editor.segmentList()->count(), 3);
    QCOMPARE(editor.shownState().repeatList, (QList<int>{4, 1, 1}));
    QCOMPARE(editor.shownState().promptNameList.size(), 4);
    // An int and an invalid variant are only required not to crash.
    editor.setValue(QVariant(42));
    editor.setValue(QVariant());
}

void PanelEditorsTest::comboBoxCommitsOnlyInTheEnterRecord()
{
    VwComboBox editor(QStringLiteral("Align Mode"));
    ComboBoxStruct record;
    record.title = QStringLiteral("Shared Field");
    record.texts = QStringList{"A", "Lot"};
    // An editable box with maxLength 10 and a 140 by 27 size. The size and maxLength checks below
    // show these reach the inner combo box.
    record.editable = true;
    record.maxLength = 10;
    record.width = 140;
    record.height = 27;
    editor.setValue(QVariant::fromValue(record));
    QSignalSpy spy(&editor, &VwComboBox::valueChanged);
    editor.comboBox()->setEditText(QStringLiteral("New"));
    // Return sends a commit: committed is 1 and editText carries the typed text.
    QTest::keyClick(editor.comboBox()->lineEdit(), Qt::Key_Return);
    QCOMPARE(spy.last().at(0).value<ComboBoxStruct>().committed, 1);
    QCOMPARE(spy.last().at(0).value<ComboBoxStruct>().editText, QStringLiteral("New"));
    // The factory pushes the stored record back; typing on sends no commit.
    editor.setValue(spy.last().at(0));
    QTest::keyClicks(editor.comboBox()->lineEdit(), QStringLiteral("X"));
    QCOMPARE(spy.last().at(0).value<ComboBoxStruct>().committed, 0);
    QCOMPARE(spy.last().at(0).value<ComboBoxStruct>().editText, QStringLiteral("NewX"));
    QCOMPARE(editor.comboBox()->size(), QSize(140, 27));
    QCOMPARE(editor.comboBox()->lineEdit()->maxLength(), 10);

    // Typing a listed name selects it; the record names the entry that was current.
    editor.comboBox()->setEditText(QStringLiteral("Lot"));
    QCOMPARE(editor.comboBox()->currentIndex(), 1);
}

void PanelEditorsTest::comboBoxSkipsARecordItJustSent()
{
    VwComboBox editor(QStringLiteral("Align Mode"));
    ComboBoxStruct record;
    record.texts = QStringList{"one", "two", "three"};
    record.currentIndex = 1;
    editor.setValue(QVariant::fromValue(record));
    QSignalSpy spy(&editor, &VwComboBox::valueChanged);
    // Exactly one record is sent for the index change.
    editor.comboBox()->setCurrentIndex(2);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.last().at(0).value<ComboBoxStruct>().currentIndex, 2);
    const QComboBox *box = editor.comboBox();
    const QString before = box->itemText(0);
    // The pushed-back record keeps index 2 but has different texts. The editor treats a record
    // whose index matches the one it just sent as its own echo: it keeps its entries and sends
    // nothing.
    ComboBoxStruct back = spy.last().at(0).value<ComboBoxStruct>();
    back.texts = QStringList{"changed"};
    editor.setValue(QVariant::fromValue(back));
    // Same index as just sent: the entries are not rebuilt.
    QCOMPARE(box->itemText(0), before);
    QCOMPARE(spy.size(), 1);
}

void PanelEditorsTest::locationSizeShowsTwoDecimalsAndSendsTheField()
{
    LocationSize editor;
    LocationSizeStruct record;
    // x has three decimals, and the field shows two: 12.345 is shown as "12.34".
    record.x = 12.345;
    record.y = 1;
    record.width = 30;
    record.height = 20;
    // A locked size disables width and height (fields 2 and 3) and leaves x and y editable.
    record.sizeLocked = true;
    editor.setValue(QVariant::fromValue(record));
    QCOMPARE(editor.field(0)->text(), QStringLiteral("12.34"));
    QVERIFY(!editor.field(2)->isEnabled() && !editor.field(3)->isEnabled());
    QVERIFY(editor.field(0)->isEnabled() && editor.field(1)->isEnabled());
    QSignalSpy spy(&editor, &LocationSize::valueChanged);
    // Editing field 2 sends changedField 2. The other values are read back from the shown text, so
    // x arrives as 12.34, not 12.345.
    editor.field(2)->setText(QStringLiteral("31.5"));
    const auto sentRecord = spy.last().at(0).value<LocationSizeStruct>();
    QCOMPARE(sentRecord.changedField, 2);
    QCOMPARE(sentRecord.width, 31.5);
    QCOMPARE(sentRecord.x, 12.34);
    QCOMPARE(sentRecord.height, 20.0);
    // A value that changes no text sends nothing.
    record.width = 31.5;
    record.x = 12.34;
    editor.setValue(QVariant::fromValue(record));
    QCOMPARE(spy.size(), 1);
}

void PanelEditorsTest::lineEditTakesNoRejectedText()
{
    VwLineEdit editor(QStringLiteral("Align Mode"));
    LineEditStruct record;
    record.text = QStringLiteral("4");
    // One or two digits, the first of them non-zero.
    record.pattern = QStringLiteral("^[1-9][0-9]{0,1}$");
    record.enabled = true;
    editor.setValue(QVariant::fromValue(record));
    QSignalSpy spy(&editor, &VwLineEdit::valueChanged);
    editor.lineEdit()->selectAll();
    // Typing "0" over the selection would leave a lone zero, which the pattern rejects, so "4"
    // stays.
    QTest::keyClicks(editor.lineEdit(), QStringLiteral("0"));
    QCOMPARE(editor.lineEdit()->text(), QStringLiteral("4"));
    editor.lineEdit()->end(false);
    // "42" passes the pattern and is sent. The following "a" would make "42a", which is rejected.
    QTest::keyClicks(editor.lineEdit(), QStringLiteral("2a"));
    QCOMPARE(editor.lineEdit()->text(), QStringLiteral("42"));
    QCOMPARE(spy.last().at(0).value<LineEditStruct>().text, QStringLiteral("42"));
    record.enabled = false;
    editor.setValue(QVariant::fromValue(record));
    QVERIFY(!editor.lineEdit()->isEnabled());
}

// A serial preview longer than its field shows its first numbers, the ones
// the next labels get, not the end of the list.
void PanelEditorsTest::longShownValueReadsFromItsStart()
{
    VwLineEdit editor(QStringLiteral("Preview"));
    // Shown and exposed, because where a long text is scrolled only matters in a laid-out field.
    editor.resize(200, 30);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    LineEditStruct record;
    record.text = QStringLiteral("0001,0002,0003,0004,0005,0006,0007,0008,0009,0010,...");
    editor.setValue(QVariant::fromValue(record));
    // An unfocused field is put back at position 0, so its first entries stay visible.
    QCOMPARE(editor.lineEdit()->cursorPosition(), 0);
    // A field the user is typing in is not sent back to its start.
    record.enabled = true;
    editor.setValue(QVariant::fromValue(record));
    // QTRY waits for the window system to grant focus.
    editor.lineEdit()->setFocus();
    QTRY_VERIFY(editor.lineEdit()->hasFocus());
    // With focus, setValue does not move the cursor back to 0. It ends at the end of the text,
    // where QLineEdit::setText leaves it.
    editor.lineEdit()->setCursorPosition(9);
    editor.setValue(QVariant::fromValue(record));
    QCOMPARE(editor.lineEdit()->cursorPosition(), record.text.size());
}

void PanelEditorsTest::baseLineEditReplacesALoneZero()
{
    VwBaseLineEdit field;
    field.setText(QStringLiteral("0"));
    // A key typed over a lone "0" replaces it: "0" then 7 gives "7". The following 0 appends,
    // giving "70", so only a lone zero is replaced.
    QTest::keyClick(&field, Qt::Key_7);
    QCOMPARE(field.text(), QStringLiteral("7"));
    QTest::keyClick(&field, Qt::Key_0);
    QCOMPARE(field.text(), QStringLiteral("70"));
    QCOMPARE(field.contextMenuPolicy(), Qt::NoContextMenu);
}

void PanelEditorsTest::aligmentKeepsItsButtonsAndSendsFourFlags()
{
    VwAligment editor(QStringLiteral("Align Mode"));
    AlignmentStruct record;
    record.kind = 1;
    record.icons = QStringList{"pro_blod_normal.png", "pro_italic_normal.png", "pro_underLine_normal.png",
                               "pro_del_normal.png"};
    // Flags in bold, italic, underline, strikeout order: bold and underline are on, which checks
    // buttons 0 and 2.
    record.value = QVariant::fromValue(FontBIUSStruct{true, false, true, false});
    editor.setValue(QVariant::fromValue(record));
    QVERIFY(editor.buttonGroup()->button(0)->isChecked() && editor.buttonGroup()->button(2)->isChecked());
    QSignalSpy spy(&editor, &VwAligment::valueChanged);
    // Checking button 1 adds italic. The sent record carries all four flags, not only the one
    // changed.
    editor.buttonGroup()->button(1)->click();
    const auto flags = spy.last().at(0).value<AlignmentStruct>().value.value<FontBIUSStruct>();
    QVERIFY(flags.bold && flags.italic && flags.underline && !flags.strikeout);
    // A record with one icon does not rebuild the group. Four buttons remain, and button 0's style
    // still refers to pro_blod.png from the first icon list.
    record.icons = QStringList{"pro_left_normal.png"};
    editor.setValue(QVariant::fromValue(record));
    QCOMPARE(editor.buttonGroup()->buttons().size(), 4);
    QVERIFY(editor.buttonGroup()->button(0)->styleSheet().contains(QStringLiteral("pro_blod.png")));
}

void PanelEditorsTest::promptNameKeyboardInputEnablesTheField()
{
    VwPromptName editor;
    PromptNameStruct record;
    record.title = QStringLiteral("Prompt Name");
    // Both segments start with key input off, and the second segment's prompt name is "kept".
    record.value = QVariant::fromValue(KeyPromptStruct{{0, 0}, {"", "kept"}, 0});
    editor.setValue(QVariant::fromValue(record));
    // Key input is off for the current segment, so the name field is disabled.
    QVERIFY(!editor.lineEdit()->isEnabled());
    QSignalSpy spy(&editor, &VwPromptName::valueChanged);
    // Button 1 turns key input on for the current segment only, giving {1, 0}, and enables the
    // field.
    editor.buttonGroup()->button(1)->click();
    QVERIFY(editor.lineEdit()->isEnabled());
    auto prompt = spy.last().at(0).value<PromptNameStruct>().value.value<KeyPromptStruct>();
    QCOMPARE(prompt.keyInputList, (QList<int>{1, 0}));
    // Thirteen letters are typed, but the stored name stops at ten, "ABCDEFGHIJ". The other
    // segment's "kept" is left untouched.
    QTest::keyClicks(editor.lineEdit(), QStringLiteral("ABCDEFGHIJKLM"));
    prompt = spy.last().at(0).value<PromptNameStruct>().value.value<KeyPromptStruct>();
    QCOMPARE(prompt.promptNameList, (QStringList{"ABCDEFGHIJ", "kept"}));
    // Button 0 turns key input off again and disables the field.
    editor.buttonGroup()->button(0)->click();
    QVERIFY(!editor.lineEdit()->isEnabled());
}

void PanelEditorsTest::imageBrowseRequestAndEmbedToggle()
{
    ImageContent editor(QStringLiteral("Browse"));
    ImageWidgetStruct record;
    record.title = QStringLiteral("Browse");
    record.value = QVariant::fromValue(ImageEmbedStruct{"/tmp/a.png", "https://example.com/a.png", false});
    editor.setValue(QVariant::fromValue(record));
    QSignalSpy spy(&editor, &ImageContent::valueChanged);
    // Browsing sends a request record titled "browser" whose value is the embed struct's second
    // string, not an ImageEmbedStruct.
    editor.browseButton()->click();
    const auto request = spy.last().at(0).value<ImageWidgetStruct>();
    QCOMPARE(request.title, QStringLiteral("browser"));
    QCOMPARE(request.value.toString(), QStringLiteral("https://example.com/a.png"));
    // The request pushed back changes nothing.
    editor.setValue(spy.last().at(0));
    QCOMPARE(editor.pathField()->text(), QStringLiteral("/tmp/a.png"));

    // Each click of the embed button sends the opposite embedded flag. After an embedded record is
    // pushed back, the button reads "Save to file".
    editor.embedButton()->click();
    QVERIFY(spy.last().at(0).value<ImageWidgetStruct>().value.value<ImageEmbedStruct>().embedded);
    editor.setValue(spy.last().at(0));
    QCOMPARE(editor.embedButton()->text(), QStringLiteral("Save to file"));
    editor.embedButton()->click();
    QVERIFY(!spy.last().at(0).value<ImageWidgetStruct>().value.value<ImageEmbedStruct>().embedded);
}

void PanelEditorsTest::sliderShowsItsValue()
{
    SharpnessSlider editor;
    // Value 5 with maximum 10. The label shows the value as text.
    editor.setValue(QVariant::fromValue(SliderStruct{QStringLiteral("Sharpness"), 5, 0, 10}));
    QCOMPARE(editor.valueLabel()->text(), QStringLiteral("5"));
    QCOMPARE(editor.slider()->value(), 5);
    QCOMPARE(editor.slider()->maximum(), 10);
}

void PanelEditorsTest::editorsShowAnyVariantWithoutCrash()
{
    // unique_ptr owns each editor, so all of them are deleted when the slot ends.
    std::vector<std::unique_ptr<QWidget>> editors;
    editors.emplace_back(new VwComboBox(QStringLiteral("c")));
    editors.emplace_back(new VwCheckBox(QStringLiteral("c")));
    editors.emplace_back(new VwDoubleSpinBox(QStringLiteral("c")));
    editors.emplace_back(new VwLineEdit(QStringLiteral("c")));
    editors.emplace_back(new VwTypeButton(QStringLiteral("c")));
    editors.emplace_back(new VwAligment(QStringLiteral("c")));
    editors.emplace_back(new LocationSize);
    editors.emplace_back(new ContentWidget(QStringLiteral("c")));
    editors.emplace_back(new ImageContent(QStringLiteral("c")));
    editors.emplace_back(new RichTextContent(QStringLiteral("c")));
    editors.emplace_back(new SharpnessSlider);
    for (const auto &editor : editors) {
        for (const QVariant &value : {QVariant(), QVariant(QStringLiteral("junk")), QVariant(7)})
            QVERIFY(QMetaObject::invokeMethod(editor.get(), "setValue", Q_ARG(QVariant, value)));
    }
    // The prompt editor is given only an int, then clicked and typed into without any record ever
    // being set; it is only required not to crash.
    VwPromptName prompt;
    prompt.setValue(QVariant(3));
    prompt.buttonGroup()->button(1)->click();
    prompt.lineEdit()->setText(QStringLiteral("x"));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp file.
TESSRA_TEST(PanelEditorsTest)
#include "PanelEditorsTest.moc"
