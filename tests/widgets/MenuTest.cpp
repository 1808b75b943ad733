/*
 * Tests CCustomMenu and CCustomStyle: the defaults each menu gets, width clamping, what left and
 * right releases on an item do, the nine-slice stretch behind the shadow frame, two pixel metrics,
 * and CE_MenuItem painting. The helpers render a frame or a single item into an offscreen image,
 * so cases can probe pixel colours or look for dark pixels in fixed rectangles. initTestCase moves
 * the working folder to the build folder before any case runs, and cleanupTestCase puts it back.
 * Cases that pop a menu up wait until it is exposed before reading item geometry or sending mouse
 * events.
 */
#include "CCustomMenu.h"
#include "CCustomStyle.h"
#include "TestRegistry.h"
#include "WidgetTestSupport.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>

namespace {

// A picture whose nine slices each have their own colour, so that the slices
// can be found again in the stretched result.
QPixmap slicedPicture(int width, int height)
{
    // The column and row borders 0, 10, 19 and the full size give a 10-pixel first slice, a
    // 9-pixel middle slice and a last slice of size minus 19. For the 29-by-31 source used below,
    // that is 10 columns and 12 rows at the far end. Each slice's colour has red 40 + 60 * column
    // and green 40 + 60 * row, so column 2, row 1 is (160, 100, 200).
    QImage image(width, height, QImage::Format_ARGB32);
    const int cols[4] = {0, 10, 19, width};
    const int rows[4] = {0, 10, 19, height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QColor color(40 + 60 * column, 40 + 60 * row, 200);
            for (int y = rows[row]; y < rows[row + 1]; ++y)
                for (int x = cols[column]; x < cols[column + 1]; ++x)
                    image.setPixel(x, y, color.rgb());
        }
    }
    // setPixel wrote opaque rgb() values, so every pixel is fully opaque and colours compare
    // exactly after the stretch.
    return QPixmap::fromImage(image);
}

// Must repeat the formula in slicedPicture, because it gives the colour each stretched slice is
// expected to keep.
QColor sliceColor(int column, int row)
{
    return QColor(40 + 60 * column, 40 + 60 * row, 200);
}

} // namespace

// The designer's popup menu and its style: width, click take-over, the shadow
// frame stretched from its nine-slice picture, and the item painting.
class MenuTest : public QObject
{
    Q_OBJECT

    QString m_startFolder;

    // Draws PE_FrameMenu over the whole of a transparent image. The widget goes both into the
    // option and into the call, so a case can change what the style draws just by renaming the
    // widget.
    static QImage frameImage(CCustomStyle &style, QWidget *widget, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOption option;
        option.initFrom(widget);
        option.rect = QRect(QPoint(0, 0), size);
        style.drawPrimitive(QStyle::PE_FrameMenu, &option, &painter, widget);
        return image;
    }

    static QImage itemImage(const QStyleOptionMenuItem &option)
    {
        CCustomStyle style;
        // The image is 20 pixels wider than the 200-pixel item. The shortcut probe at x 174 to 219
        // ends on the last column of this widened image.
        QImage image(option.rect.size() + QSize(20, 0), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // No widget is passed, so the item is painted from the option alone.
        style.drawControl(QStyle::CE_MenuItem, &option, &painter, nullptr);
        return image;
    }

    // Builds an enabled, normal 200-by-32 item with a 20-pixel icon column, the default font and
    // the application palette. A tab in the text separates the label from its shortcut.
    static QStyleOptionMenuItem menuItem(const QString &text)
    {
        QStyleOptionMenuItem option;
        option.rect = QRect(0, 0, 200, 32);
        option.text = text;
        option.state = QStyle::State_Enabled;
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.maxIconWidth = 20;
        option.font = QFont();
        option.fontMetrics = QFontMetrics(option.font);
        option.palette = QApplication::palette();
        return option;
    }

    // Both bounds are inclusive, since right() and bottom() are the last pixel. QRect(32, 8, 40,
    // 16) covers x 32 to 71 and y 8 to 23. A pixel counts as dark when its grey value is below
    // 160.
    static bool hasDarkPixel(const QImage &image, const QRect &area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        // Saved so that cleanupTestCase can restore it after every case has run.
        m_startFolder = QDir::currentPath();
        // The program runs in its own folder, where the shadow picture lies.
        QDir::setCurrent(QStringLiteral(TESSRA_BIN_DIR));
    }

    void cleanupTestCase() { QDir::setCurrent(m_startFolder); }

    // A plain menu and a titled one get the same object name, width, 12-pixel font, translucent
    // frameless window and border style sheet. addMenu returns a CCustomMenu whose action is
    // appended last.
    void menusAreStyledAlike()
    {
        CCustomMenu menu;
        QCOMPARE(menu.objectName(), QStringLiteral("CustomMenu"));
        QCOMPARE(menu.width(), 141);
        QCOMPARE(menu.font().pixelSize(), 12);
        QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(menu.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(menu.styleSheet(), QStringLiteral("QMenu{border:1px solid #CCCCCC;padding-right:10px;}"));
        CCustomMenu titled(QStringLiteral("Recent"));
        QCOMPARE(titled.title(), QStringLiteral("Recent"));
        QCOMPARE(titled.width(), 141);
        CCustomMenu *sub = menu.addMenu(QStringLiteral("Sub"));
        QCOMPARE(sub->objectName(), QStringLiteral("CustomMenu"));
        QCOMPARE(menu.actions().last(), sub->menuAction());
    }

    // Requests are clamped into 180 to 310: 0 rises to 180, 1000 falls to 310, and values already
    // inside that range are kept as they are.
    void clampedWidthStaysBetween180And310_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("width");
        QTest::newRow("0") << 0 << 180;
        QTest::newRow("180") << 180 << 180;
        QTest::newRow("250") << 250 << 250;
        QTest::newRow("310") << 310 << 310;
        QTest::newRow("1000") << 1000 << 310;
    }

    void clampedWidthStaysBetween180And310()
    {
        QFETCH(int, requested);
        QFETCH(int, width);
        CCustomMenu menu;
        menu.setClampedWidth(requested);
        // Minimum and maximum both equal the clamped value, so the width is fixed.
        QCOMPARE(menu.minimumWidth(), width);
        QCOMPARE(menu.maximumWidth(), width);
    }

    // A menu of the fixed width of one language still shows every shortcut
    // whole: the ink of each item ends inside the menu, before its edge.
    void shortcutsShowWholeInEitherLanguage_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("English") << QStringLiteral("Select All") << QStringLiteral("Ctrl+A");
        QTest::newRow("English, long") << QStringLiteral("Fit") << QStringLiteral("Ctrl+Alt+0");
        QTest::newRow("Chinese") << QStringLiteral("适合窗口并居中显示标签") << QStringLiteral("Ctrl+Alt+0");
    }
    void shortcutsShowWholeInEitherLanguage()
    {
        QFETCH(QString, label);
        QFETCH(QString, shortcut);
        CCustomMenu menu;
        menu.setFixedWidth(141);
        QAction *action = menu.addAction(label);
        action->setShortcut(QKeySequence(shortcut));
        menu.addAction(QStringLiteral("Copy"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
        menu.popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QFontMetrics metrics(menu.font());
        // Even after setFixedWidth(141), the shown menu must be at least as wide as the label and
        // shortcut advances together. With the Chinese label, that is more than 141.
        QVERIFY(menu.width() >= metrics.horizontalAdvance(label) + metrics.horizontalAdvance(shortcut));
        const QImage image = menu.grab().toImage();
        const QRect row = menu.actionGeometry(action);
        // The menu lays the item out for its whole text: it must lie inside the menu.
        QVERIFY2(row.right() < menu.width(),
                 qPrintable(QStringLiteral("item to %1 of %2").arg(row.right()).arg(menu.width())));
        // Ink means a nearly opaque pixel with grey below 140. The largest such x inside the row
        // is kept, and -1 means none was found.
        int rightmostInk = -1;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                if (qAlpha(image.pixel(x, y)) > 200 && qGray(image.pixel(x, y)) < 140)
                    rightmostInk = qMax(rightmostInk, x);
        QVERIFY(rightmostInk > 0);
        // Cut text runs into the item's right edge; whole text stops short of it.
        QVERIFY2(rightmostInk < row.right() - 4,
                 qPrintable(QStringLiteral("ink to %1 of %2").arg(rightmostInk).arg(row.right())));
        menu.close();
    }

    // A right press and release on the active item must fire neither triggered nor clickMenuItem,
    // and must leave the menu open.
    void rightReleaseNeitherTriggersNorCloses()
    {
        CCustomMenu menu;
        QAction *action = menu.addAction(QStringLiteral("Copy"));
        QSignalSpy triggered(action, &QAction::triggered);
        QSignalSpy clicks(&menu, &CCustomMenu::clickMenuItem);
        menu.popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPoint center = menu.actionGeometry(action).center();
        // The item is made active first, so the release lands on a current action.
        menu.setActiveAction(action);
        QTest::mousePress(&menu, Qt::RightButton, Qt::NoModifier, center);
        QTest::mouseRelease(&menu, Qt::RightButton, Qt::NoModifier, center);
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(menu.isVisible());
        menu.close();
    }

    // clickMenuItem returns a bool. The lambda is connected in the same thread, so its true
    // reaches the menu as the signal's result, and the menu then neither triggers the action nor
    // closes.
    void slotAnsweringTrueTakesOverTheClick()
    {
        CCustomMenu menu;
        QAction *action = menu.addAction(QStringLiteral("Copy"));
        QSignalSpy triggered(action, &QAction::triggered);
        QAction *seen = nullptr;
        connect(&menu, &CCustomMenu::clickMenuItem, this, [&seen](QAction *clicked) {
            seen = clicked;
            return true;
        });
        menu.popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPoint center = menu.actionGeometry(action).center();
        menu.setActiveAction(action);
        QTest::mousePress(&menu, Qt::LeftButton, Qt::NoModifier, center);
        QTest::mouseRelease(&menu, Qt::LeftButton, Qt::NoModifier, center);
        QCOMPARE(seen, action);
        QCOMPARE(triggered.count(), 0);
        QVERIFY(menu.isVisible());
        menu.close();
    }

    // With no slot connected, the left release triggers the action once. The menu hides later
    // through the event loop, which is why the last check is a QTRY.
    void withoutATakerTheItemTriggers()
    {
        CCustomMenu menu;
        QAction *action = menu.addAction(QStringLiteral("Copy"));
        QSignalSpy triggered(action, &QAction::triggered);
        menu.popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPoint center = menu.actionGeometry(action).center();
        menu.setActiveAction(action);
        QTest::mousePress(&menu, Qt::LeftButton, Qt::NoModifier, center);
        QTest::mouseRelease(&menu, Qt::LeftButton, Qt::NoModifier, center);
        QCOMPARE(triggered.count(), 1);
        QTRY_VERIFY(!menu.isVisible());
    }

    // The 10-pixel corners of the 29-by-31 picture keep their size in a 100-by-60 target, and the
    // middle slices stretch to fill the gap.
    void nineSliceKeepsCornersAndStretchesTheRest()
    {
        const QPixmap source = slicedPicture(29, 31);
        const QImage result = CCustomStyle::nineSlice(source, QSize(100, 60)).toImage();
        QCOMPARE(result.size(), QSize(100, 60));
        // Target columns 0-9, 10 to dx-1, dx to w-1 with dx = 100 - 29 + 19;
        // rows likewise with dy = 60 - 31 + 19.
        const int dx = 90, dy = 48;
        // Worked numbers: the last column starts at dx = 100 - 29 + 19 = 90 and spans 90 to 99,
        // which is 10 columns like the source. The last row starts at dy = 60 - 31 + 19 = 48 and
        // spans 48 to 59, which is 12 rows like the source's rows 19 to 30.
        const int colStarts[3] = {0, 10, dx}, colEnds[3] = {9, dx - 1, 99};
        const int rowStarts[3] = {0, 10, dy}, rowEnds[3] = {9, dy - 1, 59};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Each slice is sampled one pixel inside its edges, for example at x 11 and 88 in
                // the middle column, to stay clear of any blending where two slices meet.
                for (int x : {colStarts[column] + 1, colEnds[column] - 1}) {
                    for (int y : {rowStarts[row] + 1, rowEnds[row] - 1}) {
                        QCOMPARE(QColor(result.pixel(x, y)), sliceColor(column, row));
                    }
                }
            }
        }
    }

    // For a widget named CustomMenu, the frame must equal the shadow picture nine-sliced to the
    // same size. A widget with another name gets something else.
    void shadowFrameIsDrawnOnlyForCustomMenus()
    {
        CCustomStyle style;
        QVERIFY(!style.shadowPicture().isNull());
        QWidget named;
        named.setObjectName(QStringLiteral("CustomMenu"));
        const QSize size(141, 80);
        const QImage framed = frameImage(style, &named, size);
        // The expected image is converted to the premultiplied format that frameImage produces
        // before the two are compared.
        QCOMPARE(framed, CCustomStyle::nineSlice(style.shadowPicture(), size)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QWidget renamed;
        renamed.setObjectName(QStringLiteral("m_fileMenu"));
        QVERIFY(frameImage(style, &renamed, size) != framed);
    }

    // A style built while the current folder holds no shadow picture ends up with a null picture,
    // and it then draws a frame different from a style that has one.
    void withoutThePictureTheBaseFrameIsDrawn()
    {
        QTemporaryDir empty;
        QDir::setCurrent(empty.path());
        CCustomStyle style;
        // The folder is restored right after construction, so the second style and later cases
        // find the picture again.
        QDir::setCurrent(QStringLiteral(TESSRA_BIN_DIR));
        QVERIFY(style.shadowPicture().isNull());
        QWidget named;
        named.setObjectName(QStringLiteral("CustomMenu"));
        CCustomStyle withPicture;
        QVERIFY(frameImage(style, &named, QSize(141, 80)) != frameImage(withPicture, &named, QSize(141, 80)));
    }

    // The small icon size leaves room for 20-pixel icons, and the 6-pixel panel width leaves room
    // for the shadow frame.
    void metricsMakeRoomForIconsAndShadow()
    {
        CCustomStyle style;
        QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 20);
        QCOMPARE(style.pixelMetric(QStyle::PM_MenuPanelWidth), 6);
    }

    void itemWithShortcutShowsBothParts()
    {
        // The background shows at (2, 2). The label has ink in x 32 to 71, nothing is dark in the
        // gap at x 100 to 149, and the shortcut has ink in x 174 to 219.
        const QImage image = itemImage(menuItem(QStringLiteral("Copy\tCtrl+C")));
        QCOMPARE(QColor(image.pixel(2, 2)), CCustomStyle::ItemBackground);
        // The label after the icon column, the shortcut at the right edge.
        QVERIFY(hasDarkPixel(image, QRect(32, 8, 40, 16)));
        QVERIFY(!hasDarkPixel(image, QRect(100, 8, 50, 16)));
        QVERIFY(hasDarkPixel(image, QRect(174, 8, 46, 16)));
    }

    void checkedItemWithoutIconShowsItsCheck()
    {
        QStyleOptionMenuItem option = menuItem(QStringLiteral("Lock"));
        option.checkType = QStyleOptionMenuItem::NonExclusive;
        option.checked = false;
        // This area covers x 8 to 19 and y 10 to 21, inside the 20-pixel icon column. It must stay
        // light while the item is unchecked and gain ink once it is checked.
        const QRect check(8, 10, 12, 12);
        QVERIFY(!hasDarkPixel(itemImage(option), check));
        option.checked = true;
        QVERIFY(hasDarkPixel(itemImage(option), check));
    }

    void subMenuItemShowsItsArrowAtTheRight()
    {
        QStyleOptionMenuItem option = menuItem(QStringLiteral("Align"));
        option.menuItemType = QStyleOptionMenuItem::SubMenu;
        const QImage image = itemImage(option);
        bool arrow = false;
        // Searches x 180 to 199 and y 8 to 23 for any pixel with grey below 230. This threshold is
        // looser than hasDarkPixel's, so a light arrow still counts.
        for (int y = 8; y < 24 && !arrow; ++y)
            for (int x = 180; x < 200 && !arrow; ++x)
                arrow = qGray(image.pixel(x, y)) < 230;
        QVERIFY(arrow);
    }

    void selectedItemIsFilled()
    {
        QStyleOptionMenuItem option = menuItem(QStringLiteral("Paste"));
        option.state |= QStyle::State_Selected;
        const QImage image = itemImage(option);
        // The point (150, 4) lies away from the text, so it shows only the selection fill.
        QCOMPARE(QColor(image.pixel(150, 4)), CCustomStyle::SelectedFill);
    }

    void separatorIsOneLineAcrossTheItem()
    {
        QStyleOptionMenuItem option = menuItem(QString());
        option.menuItemType = QStyleOptionMenuItem::Separator;
        // In a 9-pixel-high separator item, the line lies on row 4. Row 2 and the left edge at x 2
        // keep the item background, so the line neither fills the height nor starts at the edge.
        option.rect = QRect(0, 0, 200, 9);
        const QImage image = itemImage(option);
        QCOMPARE(QColor(image.pixel(100, 4)), CCustomStyle::SeparatorLine);
        QCOMPARE(QColor(image.pixel(100, 2)), CCustomStyle::ItemBackground);
        QCOMPARE(QColor(image.pixel(2, 4)), CCustomStyle::ItemBackground);
    }
};

TESSRA_TEST(MenuTest)
#include "MenuTest.moc"
