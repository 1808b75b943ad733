/*
 * Checks that the panel's record types are registered with Qt's meta-type system by name and with
 * comparators, that they start from the expected defaults, and that they compare by value once
 * wrapped in a QVariant. The plain and changed helpers build a default record and a record with
 * exactly one field edited. Each data row pairs the two, so a row fails if that one field is left
 * out of the record's equality. initTestCase runs PanelRecords::registerAll once before any slot,
 * and the name lookups and QVariant comparisons below depend on that registration.
 */
#include "AlignmentStruct.h"
#include "CheckBoxStruct.h"
#include "ComboBoxStruct.h"
#include "ContentStruct.h"
#include "FontBIUSStruct.h"
#include "ImageEmbedStruct.h"
#include "ImageWidgetStruct.h"
#include "KeyPromptStruct.h"
#include "LineEditStruct.h"
#include "LocationSizeStruct.h"
#include "MirrorBlackStruct.h"
#include "PanelRecords.h"
#include "PromptNameStruct.h"
#include "RichTextButtonStruct.h"
#include "RotateCenterStruct.h"
#include "RotateSliderStruct.h"
#include "ShareFieldProperty.h"
#include "SliderStruct.h"
#include "SpinBoxStruct.h"
#include "TestRegistry.h"
#include "TextDataStruct.h"
#include "TypeButtonStruct.h"

#include <QtTest>
#include <functional>

namespace {

using Change = std::function<QVariant()>;

// A record with one field changed, as a QVariant.
template <typename Record> Change changed(std::function<void(Record &)> edit)
{
    // The lambda builds a fresh record each time it is called, so calling one Change twice gives
    // two separately built variants with equal contents.
    return [edit] {
        Record record;
        edit(record);
        return QVariant::fromValue(record);
    };
}

// A default-constructed record in a QVariant, the baseline each row's changed record is compared
// against.
template <typename Record> QVariant plain()
{
    return QVariant::fromValue(Record());
}

} // namespace

// QTest::addColumn needs a registered meta-type, so Change has to be declared before the data
// function can use it as a column.
Q_DECLARE_METATYPE(Change)

class PanelRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // Registration has to come before every slot, because QMetaType::type and QVariant equality
    // for these records only work once they are registered.
    void initTestCase() { PanelRecords::registerAll(); }

    void everyRecordIsKnownByItsName_data()
    {
        QTest::addColumn<QString>("name");
        // The 19 record names, one row each, named after the record itself.
        for (const char *name :
             {"AlignmentStruct", "CheckBoxStruct", "ComboBoxStruct", "ContentStruct", "FontBIUSStruct",
              "ImageEmbedStruct", "ImageWidgetStruct", "KeyPromptStruct", "LineEditStruct", "LocationSizeStruct",
              "MirrorBlackStruct", "PromptNameStruct", "RichTextButtonStruct", "SliderStruct", "SpinBoxStruct",
              "TextDataStruct", "TypeButtonStruct", "RotateCenterStruct", "RotateSliderStruct"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyRecordIsKnownByItsName()
    {
        QFETCH(QString, name);
        // QMetaType::type looks the record up by its registered name and returns UnknownType when
        // that name was never registered.
        const int id = QMetaType::type(name.toLatin1().constData());
        QVERIFY(id != QMetaType::UnknownType);
        // The equality checks in the later slots rely on these comparators being registered for
        // every record.
        QVERIFY(QMetaType::hasRegisteredComparators(id));
    }

    void defaultsAreThoseOfTheRecords()
    {
        const ComboBoxStruct combo;
        QCOMPARE(combo.maxLength, 32767);
        QCOMPARE(combo.editable, false);
        QCOMPARE(combo.committed, 0);
        QVERIFY(combo.itemText.isEmpty() && combo.editText.isEmpty());
        // The default pattern "[\\s\\S]*" matches any text, newlines included, so the editor
        // accepts everything by default.
        QCOMPARE(combo.pattern, QStringLiteral("[\\s\\S]*"));
        // Width and height start at -1 in the combo box record, and also in the spin box record
        // below.
        QCOMPARE(combo.width, -1);
        QCOMPARE(combo.height, -1);

        const SpinBoxStruct spin;
        QCOMPARE(spin.decimals, 2);
        QCOMPARE(spin.step, 0.1);
        QCOMPARE(spin.width, -1);
        QCOMPARE(spin.height, -1);
        QVERIFY(spin.suffix.isEmpty());
        QCOMPARE(spin.enabled, true);

        const TextDataStruct text;
        const QList<int> empty;
        // A braced list deduces one element type, so these 14 lists share a single type and are
        // each compared with an empty QList<int>.
        for (const auto &list : {text.dataSourceList, text.keyInputList, text.promptIndexList, text.addOrSubList,
                                 text.repeatList, text.intervalList, text.dateFormatList, text.yearList,
                                 text.monthList, text.dayList, text.timeFormatList, text.hourList,
                                 text.minuteList, text.secondList})
            QCOMPARE(list, empty);
        // These six lists share a second element type, so they are checked with isEmpty instead of
        // being compared with a typed empty list.
        for (const auto &list : {text.kindIcons, text.kindNames, text.textList, text.promptNameList,
                                 text.currentDataList, text.shareFieldNameList})
            QVERIFY(list.isEmpty());
        // memoryList is checked on its own because it holds bools, as
        // equalRecordsBuiltApartAreEqual shows.
        QVERIFY(text.memoryList.isEmpty());
        QCOMPARE(text.changeCode, 0);

        // Three more records share the same match-anything default pattern.
        QCOMPARE(LineEditStruct().pattern, QStringLiteral("[\\s\\S]*"));
        QCOMPARE(LocationSizeStruct().sizePattern, QStringLiteral("[\\s\\S]*"));
        QCOMPARE(RotateSliderStruct().pattern, QStringLiteral("[\\s\\S]*"));
    }

    // Each row sets one field away from its default, including the nested QVariant values of the
    // alignment, content, image widget and prompt records. A row passes only if comparing the
    // outer record also compares the record held inside its value.
    void oneChangedFieldMakesTheQVariantsUnequal_data()
    {
        QTest::addColumn<QVariant>("plain");
        QTest::addColumn<Change>("change");
        // Adds a row holding the default variant and the Change that builds the edited one.
        auto row = [](const char *name, const QVariant &p, const Change &c) { QTest::newRow(name) << p << c; };
        row("alignment title", plain<AlignmentStruct>(), changed<AlignmentStruct>([](auto &r) { r.title = "a"; }));
        row("alignment kind", plain<AlignmentStruct>(), changed<AlignmentStruct>([](auto &r) { r.kind = 1; }));
        row("alignment icons", plain<AlignmentStruct>(), changed<AlignmentStruct>([](auto &r) { r.icons = QStringList{"i"}; }));
        row("alignment tips", plain<AlignmentStruct>(), changed<AlignmentStruct>([](auto &r) { r.toolTips = QStringList{"t"}; }));
        // The outer records differ only in the italic flag of a FontBIUSStruct stored in value, so
        // equality has to reach through two levels of QVariant.
        row("alignment nested value", plain<AlignmentStruct>(), changed<AlignmentStruct>([](auto &r) {
                FontBIUSStruct style;
                style.italic = true;
                r.value = QVariant::fromValue(style);
            }));
        row("check box", plain<CheckBoxStruct>(), changed<CheckBoxStruct>([](auto &r) { r.checked = true; }));
        row("combo texts", plain<ComboBoxStruct>(), changed<ComboBoxStruct>([](auto &r) { r.texts = QStringList{"x"}; }));
        row("combo index", plain<ComboBoxStruct>(), changed<ComboBoxStruct>([](auto &r) { r.currentIndex = 2; }));
        row("combo committed", plain<ComboBoxStruct>(), changed<ComboBoxStruct>([](auto &r) { r.committed = 1; }));
        row("combo edit text", plain<ComboBoxStruct>(), changed<ComboBoxStruct>([](auto &r) { r.editText = "e"; }));
        row("combo height", plain<ComboBoxStruct>(), changed<ComboBoxStruct>([](auto &r) { r.height = 27; }));
        row("content nested text data", plain<ContentStruct>(), changed<ContentStruct>([](auto &r) {
                TextDataStruct data;
                data.changeCode = 3;
                r.value = QVariant::fromValue(data);
            }));
        row("font strikeout", plain<FontBIUSStruct>(), changed<FontBIUSStruct>([](auto &r) { r.strikeout = true; }));
        row("image url", plain<ImageEmbedStruct>(), changed<ImageEmbedStruct>([](auto &r) { r.imageUrl = "u"; }));
        row("image widget nested", plain<ImageWidgetStruct>(), changed<ImageWidgetStruct>([](auto &r) {
                ImageEmbedStruct image;
                image.embedded = true;
                r.value = QVariant::fromValue(image);
            }));
        row("key prompt flags", plain<KeyPromptStruct>(), changed<KeyPromptStruct>([](auto &r) { r.keyInputList = {1}; }));
        row("line edit enabled", plain<LineEditStruct>(), changed<LineEditStruct>([](auto &r) { r.enabled = true; }));
        row("location height", plain<LocationSizeStruct>(), changed<LocationSizeStruct>([](auto &r) { r.height = 0.5; }));
        row("location changed field", plain<LocationSizeStruct>(),
            changed<LocationSizeStruct>([](auto &r) { r.changedField = 3; }));
        row("location locked", plain<LocationSizeStruct>(), changed<LocationSizeStruct>([](auto &r) { r.sizeLocked = true; }));
        row("mirror black", plain<MirrorBlackStruct>(), changed<MirrorBlackStruct>([](auto &r) { r.black = true; }));
        row("prompt nested", plain<PromptNameStruct>(), changed<PromptNameStruct>([](auto &r) {
                KeyPromptStruct prompt;
                prompt.currentIndex = 1;
                r.value = QVariant::fromValue(prompt);
            }));
        row("rich text", plain<RichTextButtonStruct>(), changed<RichTextButtonStruct>([](auto &r) { r.text = "<b>"; }));
        row("slider maximum", plain<SliderStruct>(), changed<SliderStruct>([](auto &r) { r.maximum = 9; }));
        row("spin step", plain<SpinBoxStruct>(), changed<SpinBoxStruct>([](auto &r) { r.step = 1; }));
        row("spin suffix", plain<SpinBoxStruct>(), changed<SpinBoxStruct>([](auto &r) { r.suffix = "mm"; }));
        row("text data texts", plain<TextDataStruct>(), changed<TextDataStruct>([](auto &r) { r.textList = QStringList{"a"}; }));
        row("text data memory", plain<TextDataStruct>(), changed<TextDataStruct>([](auto &r) { r.memoryList = {true}; }));
        row("text data share names", plain<TextDataStruct>(),
            changed<TextDataStruct>([](auto &r) { r.shareFieldNameList = QStringList{"f"}; }));
        row("text data change code", plain<TextDataStruct>(), changed<TextDataStruct>([](auto &r) { r.changeCode = 1; }));
        row("type button", plain<TypeButtonStruct>(), changed<TypeButtonStruct>([](auto &r) { r.value = 1; }));
        row("rotate centre", plain<RotateCenterStruct>(), changed<RotateCenterStruct>([](auto &r) { r.index = 8; }));
        row("rotate slider", plain<RotateSliderStruct>(), changed<RotateSliderStruct>([](auto &r) { r.minimum = -5; }));
        // ShareFieldProperty is not among the 19 names checked above, but it takes part in the
        // equality rows in the same way.
        row("shared fields", QVariant::fromValue(ShareFieldProperty()),
            changed<ShareFieldProperty>([](auto &r) { r.kinds = {2}; }));
    }

    // Each row runs three checks: the edited record differs from the default, two separate builds
    // of the same edit compare equal, and a copy of the default equals the default.
    void oneChangedFieldMakesTheQVariantsUnequal()
    {
        QFETCH(QVariant, plain);
        QFETCH(Change, change);
        // The edited record is built once here so that the next check can compare it with a
        // second, separate build.
        const QVariant other = change();
        QVERIFY(plain != other);
        // The same change made twice, apart, is equal: no bytes compared.
        QVERIFY(change() == other);
        // Comparing the default with its own copy confirms that the unequal result above comes
        // from the edit.
        QVERIFY(plain == QVariant(plain));
    }

    // Two separate builds of a ContentStruct holding a TextDataStruct must compare equal.
    // Unpacking both levels must also give back the bool list that was stored.
    void equalRecordsBuiltApartAreEqual()
    {
        auto build = [] {
            TextDataStruct data;
            data.textList = QStringList{QStringLiteral("a"), QStringLiteral("b")};
            data.dataSourceList = {0, 2};
            data.memoryList = {false, true};
            ContentStruct content;
            content.title = QStringLiteral("Content");
            content.value = QVariant::fromValue(data);
            return QVariant::fromValue(content);
        };
        QVERIFY(build() == build());
        const QVariant copy = build();
        // qvariant_cast recovers the ContentStruct, and value<TextDataStruct>() then unpacks the
        // nested variant, whose memoryList should still be {false, true}.
        const ContentStruct extracted = qvariant_cast<ContentStruct>(copy);
        QCOMPARE(extracted.value.value<TextDataStruct>().memoryList, (QList<bool>{false, true}));
    }

    // Casting a variant that holds a LineEditStruct to ContentStruct gives a default-constructed
    // ContentStruct: empty title, invalid value and the default pattern. The LineEditStruct's
    // title "t" is not carried over.
    void anotherRecordTypeExtractsAsTheDefault()
    {
        LineEditStruct line;
        line.title = QStringLiteral("t");
        const ContentStruct content = qvariant_cast<ContentStruct>(QVariant::fromValue(line));
        QVERIFY(content.title.isEmpty());
        QVERIFY(!content.value.isValid());
        QCOMPARE(content.pattern, QStringLiteral("[\\s\\S]*"));
    }

    // Plain int and bool lists in QVariants compare by their elements, so {1, 2} equals a
    // separately built {1, 2}.
    void itemListsCompareByContent()
    {
        QVERIFY(QVariant::fromValue(QList<int>{1, 2}) == QVariant::fromValue(QList<int>{1, 2}));
        QVERIFY(QVariant::fromValue(QList<bool>{true}) != QVariant::fromValue(QList<bool>{false}));
    }
};

TESSRA_TEST(PanelRecordsTest)
#include "PanelRecordsTest.moc"
