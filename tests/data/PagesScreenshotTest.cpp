/*
 * Shows the database dialog in its Excel and text modes, the record page, the prompt page with its
 * calendar open and the no-database page, all under the application style sheet. Each is grabbed
 * from the xcb screen and saved as an artefact. Every case first checks layout with verifyLayout,
 * then samples pixels of the grab. A grab covers a window's frame plus margin pixels on each side,
 * so a widget's window coordinates are shifted by (margin, margin) before sampling. A widget
 * counts as drawn when enough pixels in its rectangle are dark, or lie close to a colour taken
 * from the program's check box pictures.
 */
#include "CalendarMenu.h"
#include "CalendarWidget.h"
#include "DatabaseDialogRig.h"
#include "DateCombobox.h"
#include "NoDbWidget.h"
#include "PageTestSupport.h"
#include "TableHeaderView.h"
#include "TablePrint.h"
#include "TestRegistry.h"
#include "VariablePrint.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
// The pixels of desktop grabbed around each window. shotRect and the cell rectangles add it to
// turn window coordinates into grab coordinates.
constexpr int margin = 8;

QImage grabArea(const QRect &area)
{
    // Grabs from window id 0, the whole screen, so the image holds whatever shows in the area,
    // whichever window it belongs to.
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// What the X server shows of the window, with a margin of desktop around it.
QImage screenshot(QWidget *window)
{
    // Waits 300 ms so the window has painted under the style sheet before the screen is read.
    QTest::qWait(300);
    return grabArea(window->frameGeometry().adjusted(-margin, -margin, margin, margin));
}

void saveArtefact(const QImage &image, const QString &name)
{
    // mkpath also succeeds when the folder already exists, so each save can call it.
    QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
    const QString path = QStringLiteral(TESSRA_ARTIFACT_DIR "/") + name;
    QVERIFY2(image.save(path), qPrintable(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// A widget's rectangle in the screenshot of its window.
QRect shotRect(QWidget *widget)
{
    // Maps the widget's origin into its top-level window and adds margin. For example, a widget at
    // (10, 20) in its window lies at (18, 28) in the grab.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)) + QPoint(margin, margin), widget->size());
}

// Every named widget is shown, lies inside its window, and none overlaps another.
void verifyLayout(QWidget *window, const QStringList &names)
{
    // Each widget is compared with all those placed before it, so every pair is checked once.
    QList<QPair<QString, QRect>> placed;
    for (const QString &name : names) {
        auto *widget = window->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(widget->isVisible(), qPrintable(name + " hidden"));
        // A rectangle in window coordinates, so it can be tested against window->rect() and
        // against the others.
        const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        QVERIFY2(window->rect().contains(rect), qPrintable(name + " outside the window"));
        QVERIFY2(!rect.isEmpty(), qPrintable(name + " empty"));
        for (const auto &other : placed)
            QVERIFY2(!other.second.intersects(rect), qPrintable(name + " overlaps " + other.first));
        placed.append({name, rect});
    }
}

// Counts pixels whose red, green and blue each lie within tolerance of colour. The loops include
// area's right and bottom edges, as QRect::right() and bottom() name the last pixel.
int pixelsLike(const QImage &shot, const QRect &area, const QColor &colour, int tolerance = 8)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel(shot.pixel(x, y));
            count += qAbs(pixel.red() - colour.red()) <= tolerance && qAbs(pixel.green() - colour.green()) <= tolerance
                     && qAbs(pixel.blue() - colour.blue()) <= tolerance;
        }
    }
    return count;
}

// Counts pixels with a gray level under 160 of 255, taken as ink: text, borders or picture lines.
int darkPixels(const QImage &shot, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 160;
    return dark;
}

// The commonest opaque colour of a picture: what shows where it is drawn.
QColor pictureColour(const QString &path)
{
    // Counts only fully opaque pixels that are not white, so blended edges and a white fill cannot
    // win. OR-ing in 0xff000000 keeps every key opaque. A picture with no such pixel gives black.
    const QImage picture = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255 && picture.pixel(x, y) != qRgb(255, 255, 255))
                ++counts[picture.pixel(x, y) | 0xff000000];
    // The colour with the highest count wins. On a tie, the one the hash visits first is kept.
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

// The widgets the database dialog shows in both file modes. The text case adds its separator
// controls and the cut note.
const QStringList dialogWidgets{"titleWidget", "label_63", "styleCombox", "chooseFileToolButton", "pathLabel",
                                "delDataToolButton", "searchFile", "label_64", "firstFieldCheckBox",
                                "sureToolBtn", "cancleToolBtn", "tabHeaderCombox", "fieldFormatComboBox",
                                "tableView", "sampleText"};
} // namespace

// The record, prompt and database windows as the X server draws them with the
// application style sheet.
class PagesScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Screen grabs of window id 0 need X, and the tests compare pixels, so anything else stops
        // the run.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(!DataFiles::folder().isEmpty());
        QFile sheet(QStringLiteral(":/qss/default.qss"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // The same style sheet and a fixed 13-pixel font keep widget sizes and pixel counts alike
        // from run to run.
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPixelSize(13);
        QApplication::setFont(font);
    }

    void databaseDialogExcelLayout()
    {
        WiredDialog wired;
        wired.open(QString());
        wired.dialog.move(100, 100);
        // The file to pick is set before the click on the file button, which then loads it into
        // the preview.
        chooseFile(DataFiles::path("sheets.xlsx"));
        wired.click("chooseFileToolButton");
        QVERIFY(QTest::qWaitForWindowExposed(&wired.dialog));
        const QImage shot = screenshot(&wired.dialog);
        saveArtefact(shot, "database-excel.png");
        verifyLayout(&wired.dialog, dialogWidgets);
        // An Excel source hides the separator chooser, and sheets.xlsx previews two rows.
        QVERIFY(wired.child<QComboBox>("symbolComboBox")->isHidden());
        QCOMPARE(wired.preview()->rowCount(), 2);
        auto *table = wired.child<QTableView>("tableView");
        // The first preview cell is mapped from the table's viewport into the dialog and shifted
        // by margin. More than 15 dark pixels there means its text was painted.
        const QRect firstCell = table->visualRect(wired.preview()->index(0, 0));
        QRect cellInShot(table->viewport()->mapTo(&wired.dialog, firstCell.topLeft()) + QPoint(margin, margin),
                         firstCell.size());
        QVERIFY2(darkPixels(shot, cellInShot) > 15, "the preview's first cell is drawn");
        QVERIFY(darkPixels(shot, shotRect(wired.child<QLabel>("pathLabel"))) > 15);
    }

    void databaseDialogTextLayout()
    {
        WiredDialog wired;
        wired.open(QString());
        wired.dialog.move(100, 100);
        // Switches to text mode and picks the chooser's third separator before choosing the file,
        // so table.txt is read with that separator.
        wired.dialog.setFileType(1);
        wired.child<QComboBox>("symbolComboBox")->setCurrentIndex(2);
        chooseFile(DataFiles::path("table.txt"));
        wired.click("chooseFileToolButton");
        QVERIFY(QTest::qWaitForWindowExposed(&wired.dialog));
        const QImage shot = screenshot(&wired.dialog);
        saveArtefact(shot, "database-text.png");
        // table.txt holds 25 000 lines: the note that a read keeps 20 000 shows too.
        verifyLayout(&wired.dialog, dialogWidgets + QStringList{"symbolLabel", "symbolComboBox", "symbolLineEdit",
                                                                "cutLabel"});
        // The cut note must carry painted text, not just take up space.
        QVERIFY(darkPixels(shot, shotRect(wired.child<QLabel>("cutLabel"))) > 15);
        // In text mode the header choice is disabled.
        QVERIFY(!wired.child<QComboBox>("tabHeaderCombox")->isEnabled());
        QCOMPARE(wired.preview()->rowCount(), 49); // the preview's 50 lines, the first naming the fields
    }

    void recordPageWithASearchMark()
    {
        QWidget host;
        host.resize(640, 600);
        host.move(100, 100);
        auto *page = new TablePrint(&host);
        page->setObjectName("tablePrint_0");
        page->setStyleSheet("#tablePrint_0{background: #F5F7F9;}");
        // 20 records of three fields, which makeColumns fills as r<row>c<field>. The spy is
        // created before setTabelData because insertFinished comes afterwards and wait() only
        // counts new signals.
        page->addTableHeader(20, 3, {"name", "code", "price"});
        QSignalSpy finished(page, &TablePrint::insertFinished);
        page->setTabelData(makeColumns(20, 3));
        page->setControlsEnabled(true, false);
        page->setRowCheckOptions(8, 16);
        QVERIFY(finished.wait(5000));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // State 2 checks every row. The search then marks "c1" in every row, and row 2 is
        // unchecked by the click below.
        page->setHeaderCheckState(2);
        page->findChild<QLineEdit *>("editSearchKey")->setText("c1");
        page->findChild<QPushButton *>("btnSearch")->click();
        // Every row shows "c1" in its second field; row 2 is unchecked by hand.
        QTest::mouseClick(page->tableView()->viewport(), Qt::LeftButton, {},
                          page->tableView()->visualRect(page->model()->index(2, 0)).center());
        // The grab comes after the search and the click, so the marks and the check pictures are
        // on screen.
        const QImage shot = screenshot(&host);
        saveArtefact(shot, "record-page.png");
        verifyLayout(&host, {"searchFieldName", "editSearchKey", "btnSearch", "tableView", "selectRecordText",
                             "recordPage", "editSelectRange"});

        QTableView *view = page->tableView();
        // Maps a model cell from the view's viewport into host, then shifts it by margin into the
        // grab.
        const auto cellInShot = [&](int row, int column) {
            const QRect cell = view->visualRect(page->model()->index(row, column));
            return QRect(view->viewport()->mapTo(&host, cell.topLeft()) + QPoint(margin, margin), cell.size());
        };
        // Model column 3 must show more than 40 near-yellow pixels for the key, and column 2 must
        // show none.
        QVERIFY2(pixelsLike(shot, cellInShot(0, 3), QColor(255, 255, 0), 10) > 40, "the key is marked yellow");
        QCOMPARE(pixelsLike(shot, cellInShot(0, 2), QColor(255, 255, 0), 10), 0);
        // Takes the colour the checked picture mostly draws with, so a checked cell can be told
        // from an unchecked one by its pixels.
        const QColor checked = pictureColour(":/pcicon/checkbox/checked.png");
        QVERIFY2(pixelsLike(shot, cellInShot(0, 0), checked, 12) > 10, "the checked picture is drawn");
        QCOMPARE(pixelsLike(shot, cellInShot(2, 0), checked, 12), 0);
        // An unchecked box may be drawn in dark lines or in a colour loosely near the checked one,
        // so either count passes.
        QVERIFY2(darkPixels(shot, cellInShot(2, 0)) > 0 || pixelsLike(shot, cellInShot(2, 0), checked, 60) > 0,
                 "an unchecked box is drawn");
        // With 19 of 20 rows checked, the header shows the partial state 1 and recordPage reads
        // "19/20".
        QCOMPARE(page->headerView()->checkState(), 1);
        // checkRect is in header coordinates. Mapped into host and shifted by margin, it gives the
        // 20×20 box in the grab.
        const QRect headerBox(page->headerView()->mapTo(&host, page->headerView()->checkRect().topLeft())
                                  + QPoint(margin, margin),
                              QSize(20, 20));
        QVERIFY2(pixelsLike(shot, headerBox, pictureColour(":/pcicon/checkbox/partially-checked.png"), 12) > 5,
                 "the header box is partly checked");
        QCOMPARE(page->findChild<QLabel *>("recordPage")->text(), QString("19/20"));
    }

    void promptPageWithItsCalendarOpen()
    {
        QObject item;
        VariablePrint page;
        page.resize(420, 300);
        page.move(100, 100);
        page.initVariableTable(2, {"Prompt", "Value"});
        // Two prompts share one placeholder item: a plain text one, and a date one with
        // dataSourceType 3 and a date format. The date prompt's editor in row 1 is a DateCombobox.
        auto *name = new VariablePrint::VariableInfo;
        name->item = &item;
        name->promptName = "Customer";
        name->value = "ACME";
        name->promptIndex = 1;
        auto *day = new VariablePrint::VariableInfo;
        day->item = &item;
        day->promptName = "Packed on";
        day->value = "2026-12-17";
        day->dataSourceType = 3;
        day->dateFormat = "yyyy-MM-dd";
        day->promptIndex = 2;
        page.addVariableInfo(name);
        page.addVariableInfo(day);
        page.createVariableRows();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *picker = qobject_cast<DateCombobox *>(page.editorAt(1));
        QVERIFY(picker);

        QImage shot;
        QRect menuRect;
        // The click on the picker only returns once the calendar menu closes, so the grab and the
        // close run from a timer at 400 ms. The 5 s timer closes the menu anyway if the first did
        // not.
        QTimer::singleShot(400, picker, [&] {
            QMenu *menu = picker->calendarMenu()->menu();
            menuRect = menu->geometry();
            // The grab spans the page and the menu together, since the menu is a window of its own
            // that may reach below the page.
            const QRect both = page.frameGeometry().united(menuRect).adjusted(-margin, -margin, margin, margin);
            shot = grabArea(both);
            menu->close();
        });
        QTimer::singleShot(5000, picker, [&] { picker->calendarMenu()->menu()->close(); });
        QTest::mouseClick(picker, Qt::LeftButton);
        QVERIFY(!shot.isNull());
        saveArtefact(shot, "prompt-page.png");
        const QRect pickerRect(picker->mapToGlobal(QPoint(0, 0)), picker->size());
        // The menu's top must be at or below the picker's bottom edge in screen coordinates.
        QCOMPARE(menuRect.topLeft().y() >= pickerRect.bottom(), true); // the calendar opens under the box
        CalendarWidget *calendar = picker->calendarMenu()->calendarWidget();
        QVERIFY(calendar->calendar()->width() > 150);
        // The month's six weeks fit: the calendar's own estimate falls short under the style sheet.
        QVERIFY(menuRect.height() >= 240);
        // This is the rectangle the grab was taken from, so subtracting its top-left turns global
        // positions into positions in shot.
        const QRect origin = page.frameGeometry().united(menuRect).adjusted(-margin, -margin, margin, margin);
        const QRect calendarInShot(calendar->calendar()->mapToGlobal(QPoint(0, 0)) - origin.topLeft(),
                                   calendar->calendar()->size());
        QVERIFY2(darkPixels(shot, calendarInShot) > 200, "the month is drawn");
        const QRect clearInShot(calendar->clearButton()->mapToGlobal(QPoint(0, 0)) - origin.topLeft(),
                                calendar->clearButton()->size());
        QVERIFY2(darkPixels(shot, clearInShot) > 10, "the clear button is drawn");
        verifyLayout(&page, {"tableView"});
    }

    void noDatabasePage()
    {
        NoDbWidget page;
        page.move(100, 100);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage shot = screenshot(&page);
        saveArtefact(shot, "no-database.png");
        verifyLayout(&page, {"noDbIcon", "noDbTextTips"});
        auto *icon = page.findChild<QLabel *>("noDbIcon");
        QVERIFY(icon->width() >= 121 && icon->height() >= 100);
        // Takes the icon's top-left pixel as the background and counts the pixels that differ.
        // More than 500 means the picture was painted.
        const QRgb background = shot.pixel(shotRect(icon).topLeft());
        int drawn = 0;
        const QRect iconArea = shotRect(icon);
        for (int y = iconArea.top(); y <= iconArea.bottom(); ++y)
            for (int x = iconArea.left(); x <= iconArea.right(); ++x)
                drawn += shot.pixel(x, y) != background;
        QVERIFY2(drawn > 500, "the database picture is drawn");
        QVERIFY(darkPixels(shot, shotRect(page.findChild<QLabel *>("noDbTextTips"))) > 50);
    }
};
TESSRA_TEST(PagesScreenshotTest)

#include "PagesScreenshotTest.moc"
