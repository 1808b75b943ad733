/*
 * Tests the record page's parts one at a time: the check box TableHeaderView paints in section 0,
 * CheckBoxDelegate's check cells, CellTextDelegate's search-mark rectangles, and
 * SearchFieldComboBox with its SearchFieldMenu of field check boxes. In the chooser tests, the
 * menu keeps the boxes as edited apart from the selection last applied. applySelection emits
 * selectItemChange only when the two differ, and restoreSelection resets the boxes to the applied
 * one. Box 0 is "(Select All)", and its state follows the field boxes 1 to n.
 */
#include "CellTextDelegate.h"
#include "CheckBoxDelegate.h"
#include "SearchFieldComboBox.h"
#include "SearchFieldMenu.h"
#include "TableHeaderView.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

// selectItemChange carries a QList<int>. Declaring and registering that type lets QSignalSpy store
// the argument and give it back through value<QList<int>>().
Q_DECLARE_METATYPE(QList<int>)

namespace {
// A table whose header is a TableHeaderView, shown so section 0 gets painted.
struct HeaderTable
{
    QTableView view;
    QStandardItemModel model{3, 3};
    // Created with view as parent, so the view owns and deletes the header.
    TableHeaderView *header = new TableHeaderView(Qt::Horizontal, &view);

    HeaderTable()
    {
        view.setHorizontalHeader(header);
        view.setModel(&model);
        // A 30-pixel first column keeps section 0 narrow. Showing the view makes the header paint,
        // which is what sets checkRect.
        view.setColumnWidth(0, 30);
        view.resize(300, 200);
        view.show();
    }
    void clickBox()
    {
        // Clicks the centre of the box, in the header viewport's coordinates.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkRect().center());
    }
};

// Box 0 is "(Select All)", and boxes 1 to n are the fields in order.
QCheckBox *box(SearchFieldComboBox &combo, int row)
{
    return combo.searchMenu()->checkBoxAt(row);
}
} // namespace

// The widgets the record page is built from: the header check box, the cell
// painters and the search-field chooser.
class RecordWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QList<int>>(); }

    void headerBoxCyclesAndHonoursItsLock()
    {
        HeaderTable table;
        QVERIFY(QTest::qWaitForWindowExposed(&table.view));
        // checkRect stays empty until the header has painted, so the test waits for it.
        QVERIFY(QTest::qWaitFor([&] { return !table.header->checkRect().isEmpty(); }));
        const QRect section(table.header->sectionViewportPosition(0), 0, table.header->sectionSize(0),
                            table.header->height());
        // The box is 20×20, centred in section 0's rectangle.
        QCOMPARE(table.header->checkRect(), TableHeaderView::centredCheckRect(section));
        QCOMPARE(table.header->checkRect().size(), QSize(20, 20));

        QSignalSpy toggled(table.header, &TableHeaderView::headCheckBoxToggled);
        QSignalSpy pressed(table.header, &QHeaderView::sectionPressed);
        // From partial (1), a click checks (2) and the next unchecks (0), each reporting its
        // checked flag. A press on the box never reaches sectionPressed.
        table.header->setCheckState(1);
        table.clickBox();
        QCOMPARE(table.header->checkState(), 2);
        QCOMPARE(toggled.last().at(0).toBool(), true);
        table.clickBox();
        QCOMPARE(table.header->checkState(), 0);
        QCOMPARE(toggled.last().at(0).toBool(), false);
        QCOMPARE(pressed.count(), 0);

        // While the box is disabled, a click changes nothing and emits neither signal.
        table.header->setCheckBoxEnabled(false);
        table.clickBox();
        QCOMPARE(table.header->checkState(), 0);
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(pressed.count(), 0); // swallowed, not handed to the base header

        // Outside the box the press is the header's own.
        QTest::mouseClick(table.header->viewport(), Qt::LeftButton, {},
                          QPoint(table.header->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(pressed.count(), 1);
    }

    void checkCellTogglesOnlyWhenEnabled()
    {
        QTableView view;
        QStandardItemModel model(2, 1);
        // Qt::UserRole holds {state, enabled}. Row 1 has enabled 0 and ignores clicks. Row 0 goes
        // from 2 to 0 with clicked(false, 0), and then back to 2.
        model.setData(model.index(0, 0), QVariantList{2, 1}, Qt::UserRole);
        model.setData(model.index(1, 0), QVariantList{2, 0}, Qt::UserRole);
        auto *delegate = new CheckBoxDelegate(&view);
        view.setItemDelegateForColumn(0, delegate);
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy clicked(delegate, &CheckBoxDelegate::clicked);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(1, 0)).center());
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(model.data(model.index(1, 0), Qt::UserRole).toList(), (QVariantList{2, 0}));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(0, 0)).center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.last().at(0).toBool(), false);
        QCOMPARE(clicked.last().at(1).toInt(), 0);
        QCOMPARE(model.data(model.index(0, 0), Qt::UserRole).toList(), (QVariantList{0, 1}));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(0, 0)).center());
        QCOMPARE(model.data(model.index(0, 0), Qt::UserRole).toList().value(0).toInt(), 2);
    }

    void marksEveryOccurrenceAfterItsPrefix()
    {
        const QFont font = CellTextDelegate::cellFont();
        const QFontMetrics metrics(font);
        const QRect cell(10, 0, 300, 25);
        // "abab" with key "ab" gives two rectangles.
        const QVector<QRect> marks = CellTextDelegate::markRects(cell, "abab", "ab", font);
        QCOMPARE(marks.size(), 2);
        // Last occurrence first: it starts after the width of the first "ab".
        QCOMPARE(marks.at(0).left(), cell.left() + metrics.boundingRect(cell, Qt::AlignLeft | Qt::AlignVCenter, "ab").width());
        QCOMPARE(marks.at(0).width(), metrics.horizontalAdvance("ab"));
        QCOMPARE(marks.at(1).left(), cell.left());
        // A key that does not occur gives no rectangles.
        QVERIFY(CellTextDelegate::markRects(cell, "xyz", "ab", font).isEmpty());
    }

    void chooserShowsTheNamesJoined()
    {
        SearchFieldComboBox combo;
        // A width of 102 leaves 78 pixels for the text, the width the joined names are elided to.
        combo.setFixedWidth(102);
        QSignalSpy changed(&combo, &SearchFieldComboBox::selectItemChange);
        // Every field starts chosen, joined with ";" into the tool tip and a single item. Setting
        // the list emits no change.
        combo.setFieldList({"name", "code", "a rather long price field"});
        QCOMPARE(combo.toolTip(), QString("name;code;a rather long price field"));
        QCOMPARE(combo.count(), 1);
        QCOMPARE(combo.itemText(0),
                 QFontMetrics(combo.font()).elidedText("name;code;a rather long price field", Qt::ElideRight, 78));
        QVERIFY(combo.itemText(0).size() < combo.toolTip().size());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(combo.searchMenu()->appliedSelection(), (QList<int>{0, 1, 2}));
        QCOMPARE(box(combo, 0)->checkState(), Qt::Checked);
    }

    void unchoosingEveryFieldReportsAnEmptyChoice()
    {
        SearchFieldComboBox combo;
        combo.setFixedWidth(102);
        combo.setFieldList({"a", "b", "c"});
        QSignalSpy changed(&combo, &SearchFieldComboBox::selectItemChange);
        SearchFieldMenu *menu = combo.searchMenu();
        // Starts from the applied selection. Unchecking "(Select All)" unchecks every field box.
        menu->restoreSelection();
        box(combo, 0)->click(); // "(Select All)" off
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(box(combo, row)->checkState(), Qt::Unchecked);
        menu->applySelection();
        QCOMPARE(changed.count(), 1);
        // The empty choice is reported as an empty list, and the item text becomes empty.
        QCOMPARE(changed.last().at(0).value<QList<int>>(), QList<int>{});
        QCOMPARE(combo.itemText(0), QString());
        menu->restoreSelection();
        for (int row = 0; row <= 3; ++row)
            QCOMPARE(box(combo, row)->checkState(), Qt::Unchecked);
        // Applying the same empty choice again emits nothing, since it equals what was applied.
        menu->applySelection(); // unchanged: nothing
        QCOMPARE(changed.count(), 1);
    }

    void partlyChosenThenAll()
    {
        SearchFieldComboBox combo;
        combo.setFieldList({"a", "b", "c"});
        QSignalSpy changed(&combo, &SearchFieldComboBox::selectItemChange);
        // Unchecking box 3, field "c", leaves "(Select All)" partial. Applying then reports {0,
        // 1}.
        box(combo, 3)->click();
        QCOMPARE(box(combo, 0)->checkState(), Qt::PartiallyChecked);
        combo.searchMenu()->applySelection();
        QCOMPARE(changed.last().at(0).value<QList<int>>(), (QList<int>{0, 1}));
        QCOMPARE(combo.toolTip(), QString("a;b"));
        // From partial, "(Select All)" checks every box. restoreSelection then brings back the
        // applied {0, 1}.
        box(combo, 0)->click();
        for (int row = 0; row <= 3; ++row)
            QCOMPARE(box(combo, row)->checkState(), Qt::Checked);
        combo.searchMenu()->restoreSelection(); // back to what was applied
        QCOMPARE(box(combo, 3)->checkState(), Qt::Unchecked);
        QCOMPARE(box(combo, 0)->checkState(), Qt::PartiallyChecked);
    }

    void pressOpensThePopupAndItsCloseApplies()
    {
        SearchFieldComboBox combo;
        combo.setFieldList({"a", "b"});
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QSignalSpy changed(&combo, &SearchFieldComboBox::selectItemChange);
        bool sawMenu = false;
        // The press only returns when the menu closes, so the timer acts inside it. It unchecks
        // box 1 (field "a") and closes the menu, which applies and reports field 1 alone.
        QTimer::singleShot(50, &combo, [&] {
            QMenu *menu = combo.searchMenu()->menu();
            sawMenu = menu->isVisible();
            box(combo, 1)->click();
            menu->close();
        });
        QTest::mousePress(&combo, Qt::LeftButton);
        QVERIFY(sawMenu);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).value<QList<int>>(), QList<int>{1});

        // Opening and closing without a change reports nothing.
        QTimer::singleShot(50, &combo, [&] { combo.searchMenu()->menu()->close(); });
        // Opening and closing the menu with no change emits nothing.
        QTest::mousePress(&combo, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
    }
};
TESSRA_TEST(RecordWidgetsTest)

#include "RecordWidgetsTest.moc"
