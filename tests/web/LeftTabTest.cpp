/*
 * Drives the home page's left-column widgets under QtTest and reads back what each one shows. A
 * shown LeftTabHeader is pressed at its rows through pressRow and checked through
 * tabChangedItemSignal, currentIndex, selection, and the colours and pictures of its LeftTabItem
 * rows. LeftTabItem and LeftTabButton are also built alone, to check eliding, tool tips, picture
 * sizing and click signals. CloudLabelLogin is checked for its login signal, its pictures and
 * retranslation. The namespace helpers turn a label's pixmap, stylesheet colour or tool tip into
 * values the checks can compare.
 */
#include "CloudLabelLogin.h"
#include "LeftTabButton.h"
#include "LeftTabHeader.h"
#include "LeftTabItem.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// Resource folder of the tab pictures; paths are built by appending a file name, so the trailing
// slash is needed.
const QString kPictures = ":/labelmanager/pcicon/labelmanager/";

// Whether the label shows exactly the picture of the file.
bool shows(const QLabel *label, const QString &path)
{
    // ReturnByValue yields a null pixmap when the label holds none, and the null check makes such
    // a label never count as showing a file.
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    // Comparing as images compares pixels, so a freshly loaded copy of the same file matches the
    // label's own pixmap.
    return !shown.isNull() && shown.toImage() == QPixmap(path).toImage();
}

// Takes the 7 characters after "color: " in the name label's stylesheet, which is enough for a
// "#RRGGBB" value, or an empty string when no colour is set.
QString colourOf(const LeftTabItem *item)
{
    const QString style = item->nameLabel()->styleSheet();
    // For a style "color: #67AAFF; font-size: 14px", at is 0, and mid(7, 7) gives "#67AAFF".
    const int at = style.indexOf("color: ");
    return at < 0 ? QString() : style.mid(at + 7, 7);
}

// What a tool tip shows, as plain text.
QString shownText(const QString &toolTip)
{
    QTextDocument shown;
    // Loading the tip as HTML and reading it back as plain text compares what the user sees, so
    // escaping inside the tip does not affect the checks.
    shown.setHtml(toolTip);
    return shown.toPlainText();
}

} // namespace

// The home page's left column widgets: the tab list's clicks and looks, its
// rows and buttons, the cloud sign-in panel.
class LeftTabTest : public QObject
{
    Q_OBJECT

private:
    // Presses where the tab's row is, the pointer put there first (the list
    // looks at the pointer, not at the event).
    static void pressRow(LeftTabHeader &list, QListWidgetItem *item)
    {
        // The row centre is in viewport coordinates; the same point is mapped to global for the
        // cursor and used as the event position, so both agree.
        const QPoint at = list.visualItemRect(item).center();
        QCursor::setPos(list.viewport()->mapToGlobal(at));
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    // Each row pairs a tab index with the index currentIndex must hold after the click: page tabs
    // 1, 3 and 4 become current, while 5 and 6 report their click but leave tab 0 current.
    void clicksReportTheirTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("current");
        QTest::newRow("Public Template") << 1 << 1;
        QTest::newRow("PDF Print") << 3 << 3;
        QTest::newRow("Image Print") << 4 << 4;
        QTest::newRow("Feedback keeps the page tab") << 5 << 0;
        QTest::newRow("Option keeps the page tab") << 6 << 0;
    }

    void clicksReportTheirTab()
    {
        QFETCH(int, tab);
        QFETCH(int, current);
        LeftTabHeader list;
        // A fixed size and an exposed window give the rows real geometry, which visualItemRect and
        // the pointer press depend on.
        list.resize(230, 500);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy changed(&list, &LeftTabHeader::tabChangedItemSignal);
        pressRow(list, list.tabItem(tab));
        // One click gives exactly one signal, whose first argument is the clicked tab's index.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), tab);
        QCOMPARE(list.currentIndex(), current);
        // The highlight goes back to the page tab once the loop has turned.
        QTRY_VERIFY(list.tabItem(current)->isSelected());
        // The current page tab carries the highlight colour, and each other tab among 0, 1, 3 and
        // 4 carries the plain colour.
        QCOMPARE(colourOf(list.tabWidget(current)), QString("#67AAFF"));
        for (int other : {0, 1, 3, 4})
            if (other != current)
                QCOMPARE(colourOf(list.tabWidget(other)), QString("#424C55"));
    }

    void pdfPrintAfterMyLabelSwapsTheLooks()
    {
        LeftTabHeader list;
        list.resize(230, 500);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // At start tab 0 shows its selected picture. Pressing tab 3 must swap both rows to the
        // other picture and colour.
        QVERIFY(shows(list.tabWidget(0)->iconLabel(), kPictures + "recentlySelected.png"));
        pressRow(list, list.tabItem(3));
        QVERIFY(shows(list.tabWidget(0)->iconLabel(), kPictures + "recently.png"));
        QVERIFY(shows(list.tabWidget(3)->iconLabel(), kPictures + "pdfprintSelected.png"));
        QCOMPARE(colourOf(list.tabWidget(0)), QString("#424C55"));
        QCOMPARE(colourOf(list.tabWidget(3)), QString("#67AAFF"));
    }

    void separatorAndEmptyAreaReportNothing()
    {
        LeftTabHeader list;
        // The second click lands 5 pixels above the viewport's bottom edge, in the area under the
        // rows at this height.
        list.resize(230, 600);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy changed(&list, &LeftTabHeader::tabChangedItemSignal);
        // Widget row 0 is a separator with no flags, so it cannot be selected; tabItem indices are
        // therefore not widget row numbers.
        QListWidgetItem *separator = list.item(0);
        QCOMPARE(separator->flags(), Qt::NoItemFlags);
        pressRow(list, separator);
        const QPoint below(50, list.viewport()->height() - 5);
        QCursor::setPos(list.viewport()->mapToGlobal(below));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
        // Neither the separator nor the empty area reports a tab, and tab 0 stays current and
        // selected.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(list.currentIndex(), 0);
        QVERIFY(list.tabItem(0)->isSelected());
    }

    void selectTabAndTheIndexOfNoTab()
    {
        LeftTabHeader list;
        QSignalSpy changed(&list, &LeftTabHeader::tabChangedItemSignal);
        // selectTab(2) and selectTab(9) both emit nothing. selectTab(5) emits once and makes 5
        // current, whereas a click on tab 5 keeps tab 0 current.
        list.selectTab(2);
        list.selectTab(9);
        QCOMPARE(changed.count(), 0);
        list.selectTab(5);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(list.currentIndex(), 5);
        // addHeading appends a non-selectable row at the end with a 100x48 size hint; insertTab
        // given a null item returns null.
        QListWidgetItem *heading = list.addHeading("Heading");
        QCOMPARE(list.row(heading), list.count() - 1);
        QCOMPARE(heading->flags(), Qt::NoItemFlags);
        QCOMPARE(heading->sizeHint(), QSize(100, 48));
        QCOMPARE(list.insertTab(nullptr, kPictures + "share.png", "x"), nullptr);
    }

    void tabsAreRetranslated()
    {
        LeftTabHeader list;
        // The label is overwritten first, so the check proves the LanguageChange event rewrote it
        // from the translation.
        list.tabWidget(1)->nameLabel()->setText("stale");
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&list, &change);
        QCOMPARE(list.tabWidget(1)->nameLabel()->text(), QString("Public Template"));
    }

    void longTextsAreElidedWithATip()
    {
        LeftTabItem item;
        item.setText("Short");
        QCOMPARE(item.nameLabel()->text(), QString("Short"));
        QVERIFY(item.nameLabel()->toolTip().isEmpty());
        // The long name must not fit. It shows elided with a trailing ellipsis (U+2026) within the
        // item's width less 40 pixels, and the full name goes to the tool tip; a short name gets
        // no tip.
        const QString longText = "A very long name of a tab that cannot fit in the row at all";
        item.setText(longText);
        QVERIFY(item.nameLabel()->text() != longText);
        QVERIFY(item.nameLabel()->text().endsWith(QChar(0x2026)));
        QCOMPARE(shownText(item.nameLabel()->toolTip()), longText);
        QVERIFY(QFontMetrics(item.nameLabel()->font()).horizontalAdvance(item.nameLabel()->text()) <=
                item.width() - 40);

        LeftTabButton button;
        button.setText(longText);
        // On a button the tip is set on the name label, not on the button itself.
        QCOMPARE(button.toolTip(), QString());
        QCOMPARE(shownText(button.nameLabel()->toolTip()), longText);
        // A name with markup tips as its characters.
        const QString markup = "<b>bold</b> " + longText;
        button.setText(markup);
        // The tip holds no raw "<b>", yet its plain-text rendering equals the markup string, so
        // the characters are escaped rather than dropped.
        QVERIFY(!button.nameLabel()->toolTip().contains("<b>"));
        QCOMPARE(shownText(button.nameLabel()->toolTip()), markup);
    }

    void picturesKeepTheirPlaceOnAFailedLoad()
    {
        QTemporaryDir folder;
        // A 48x32 picture is saved to a temporary folder. Loading a missing file afterwards must
        // keep the earlier picture.
        QImage wide(48, 32, QImage::Format_ARGB32);
        wide.fill(Qt::red);
        const QString widePath = folder.filePath("wide.png");
        QVERIFY(wide.save(widePath));

        LeftTabItem item;
        item.setIcon(widePath);
        item.setIcon(folder.filePath("missing.png"));
        // An item shows the picture at its own size and sizes the label to match.
        QCOMPARE(item.iconLabel()->pixmap(Qt::ReturnByValue).size(), QSize(48, 32));
        QCOMPARE(item.iconLabel()->size(), QSize(48, 32));

        LeftTabButton button;
        button.setIconSize(QSize(24, 24));
        button.setIcon(widePath);
        // A button scales the picture into its 24x24 icon size and keeps the aspect ratio, so
        // 48x32 times 0.5 gives 24x16. The label itself is pinned at 24x24.
        QCOMPARE(button.iconLabel()->pixmap(Qt::ReturnByValue).size(), QSize(24, 16));
        QCOMPARE(button.iconLabel()->minimumSize(), QSize(24, 24));
        QCOMPARE(button.iconLabel()->maximumSize(), QSize(24, 24));
        button.setIcon(folder.filePath("missing.png"));
        QCOMPARE(button.iconLabel()->pixmap(Qt::ReturnByValue).size(), QSize(24, 16));
    }

    void buttonStateIcons()
    {
        QTemporaryDir folder;
        QImage disabled(10, 10, QImage::Format_ARGB32);
        disabled.fill(Qt::gray);
        const QString disabledPath = folder.filePath("disabled.png");
        QVERIFY(disabled.save(disabledPath));
        LeftTabButton button;
        button.setStateIcons(kPictures + "share.png", QString(), QString(), disabledPath);
        // The first path is stored as the normalIcon property. An empty second argument leaves no
        // selectIcon property at all.
        QCOMPARE(button.property("normalIcon").toString(), kPictures + "share.png");
        QVERIFY(!button.property("selectIcon").isValid());
        // State 3 shows the fourth path, state 4 shows that same picture, and state 0 returns to
        // the first path.
        button.showStateIcon(3);
        QVERIFY(shows(button.iconLabel(), disabledPath));
        button.showStateIcon(4);
        QVERIFY(shows(button.iconLabel(), disabledPath));
        button.showStateIcon(0);
        QVERIFY(shows(button.iconLabel(), kPictures + "share.png"));
    }

    void rowsAndButtonsReportReleases()
    {
        LeftTabItem item;
        LeftTabButton button;
        QSignalSpy itemClicks(&item, &LeftTabItem::clicked);
        QSignalSpy buttonClicks(&button, &LeftTabButton::clicked);
        // mouseClick sends a press and a release; each widget must emit clicked once for the pair.
        QTest::mouseClick(&item, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(itemClicks.count(), 1);
        QCOMPARE(buttonClicks.count(), 1);
    }

    void cloudLoginPanel()
    {
        CloudLabelLogin panel;
        QSignalSpy clicked(&panel, &CloudLabelLogin::loginClickedSignal);
        // The custom text survives the click; only the LanguageChange event below restores the
        // translated default text.
        panel.setLoginButtonText("Sign in now");
        QTest::mouseClick(panel.loginButton(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(panel.loginButton()->text(), QString("Sign in now"));
        // Each picture label is found by object name and must hold a loaded pixmap.
        for (const char *picture : {"cloudSync", "cloudLabel", "cloudTemplate", "cloudShare"}) {
            auto *label = panel.findChild<QLabel *>(picture);
            QVERIFY(label && !label->pixmap(Qt::ReturnByValue).isNull());
        }
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&panel, &change);
        QCOMPARE(panel.loginButton()->text(), QString("Log in to manage my cloud now"));
        QCOMPARE(panel.findChild<QLabel *>("cloudShareName")->text(), QString("Cloud Share"));
    }
};

TESSRA_TEST(LeftTabTest)
#include "LeftTabTest.moc"
