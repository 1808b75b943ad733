/*
 * Builds a label holding one text, barcode or marked table item, selects it to get its property
 * panel, shows that panel alone in a window and grabs that part of the screen, saving the image as
 * a PNG in the artifact directory. It then checks that the groups are listed in the expected order
 * and that each checkable header is open, styled with #67AAFF and shows the open-arrow icon. It
 * also checks that every editor is visible with a nonzero size and overlaps no other editor, and
 * that the topmost header's pixels in the grab contain enough blue. The grab needs a real display.
 */
#include "BarcodeFixture.h"
#include "PanelFixture.h"
#include "QtButtonPropertyBrowser.h"
#include "QtProperty.h"
#include "TableFixture.h"
#include "TestRegistry.h"

#include <QDir>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <functional>

using namespace PanelFixture;

namespace {

// One row's expected result: the PNG file name, a function that adds the item to the label, and
// the panel's group names in order.
struct Shot
{
    const char *file;
    std::function<QGraphicsItem *(LabelFixture &)> make;
    QStringList groups;
};

// A 2x2 table filling 100x60 with tableHasMark set and alignment 0, which the table row expects to
// show a Table group.
QGraphicsItem *markedTable(LabelFixture &label)
{
    TableItem *table = addTable(label, 2, 2, QRectF(0, 0, 100, 60));
    table->setProperty("tableHasMark", true);
    table->setProperty("alignment", 0);
    return table;
}

} // namespace

// The panel for a text, a barcode and a table as the X server draws it: the
// groups in their order with blue headers and the open mark, and every editor
// with a size of its own, apart from the others.
class PanelScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void panelIsDrawnWithItsGroupsAndEditors_data();
    void panelIsDrawnWithItsGroupsAndEditors();
};

void PanelScreenshotTest::panelIsDrawnWithItsGroupsAndEditors_data()
{
    // The row value indexes the shots array, so the rows have to stay in the same order as the
    // array.
    QTest::addColumn<int>("shot");
    QTest::newRow("text") << 0;
    QTest::newRow("barcode") << 1;
    QTest::newRow("table") << 2;
}

void PanelScreenshotTest::panelIsDrawnWithItsGroupsAndEditors()
{
    static const Shot shots[] = {
        {"panel-text.png", [](LabelFixture &l) { return addText(l, {0}, 0, 0); },
         {"Content", "Font Style", "Prompt", "Position Size"}},
        {"panel-barcode.png", [](LabelFixture &l) { return addBarcode(l, 89, {"1234567890123"}); },
         {"Content", "BarCode", "Font Style", "Prompt", "Position Size"}},
        {"panel-table.png", markedTable, {"Content", "Font Style", "Table", "Position Size"}},
    };
    QFETCH(int, shot);
    const Shot &s = shots[shot];
    LabelFixture label;
    // Selecting the one new item returns the panel that is measured below.
    ItemProWidget *panel = select(label, {s.make(label)});
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // With zero margins the panel fills the window, and every position below is mapped into this
    // window's coordinates.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    // Taken from the main window's side stack, where it may wait hidden.
    panel->show();
    window.resize(340, 1000);
    window.show();
    // After the window is exposed, qWait lets pending layout and paint events run for 200 ms
    // before the screen is grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);

    const QRect frame = window.frameGeometry();
    // grabWindow with window id 0 grabs from the whole screen at the frame's rectangle, so the
    // image also includes the window decoration.
    const QImage image =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    QVERIFY(!image.isNull());
    QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
    const QString path = QStringLiteral(TESSRA_ARTIFACT_DIR "/") + QLatin1String(s.file);
    QVERIFY2(image.save(path), qPrintable(path));
    qInfo("screenshot: %s", qPrintable(path));

    QStringList groups;
    for (QtProperty *group : panel->browser()->properties())
        groups << group->propertyName();
    QCOMPARE(groups, s.groups);

    // Both icons are converted to ARGB32 before comparing, so only the pixels have to match, not
    // the pixel format.
    const QImage open = QPixmap(QStringLiteral(":/pcicon/proWidget/proTitleArrow.png")).toImage();
    const QList<QToolButton *> headers = panel->browser()->findChildren<QToolButton *>();
    int headerCount = 0;
    for (QToolButton *header : headers) {
        // Only checkable tool buttons count as group headers; any other tool button in the browser
        // is skipped.
        if (!header->isCheckable())
            continue;
        ++headerCount;
        QVERIFY(header->isChecked());
        QVERIFY(header->styleSheet().contains(QStringLiteral("#67AAFF")));
        QCOMPARE(header->icon().pixmap(12, 12).toImage().convertToFormat(QImage::Format_ARGB32),
                 open.convertToFormat(QImage::Format_ARGB32));
    }
    // There must be exactly one header for each expected group.
    QCOMPARE(headerCount, s.groups.size());

    QList<QRect> areas;
    // Each editor's rectangle, in window coordinates, is checked against every rectangle collected
    // before it, so any two overlapping editors fail the test.
    for (const QString &key : panel->builtKeys()) {
        for (QWidget *editor : panel->editorsOf(key)) {
            QVERIFY2(editor->isVisibleTo(&window), qPrintable(key + QStringLiteral(" ") + editor->metaObject()->className()));
            QVERIFY2(editor->width() > 0 && editor->height() > 0, qPrintable(key));
            const QRect area(editor->mapTo(&window, QPoint(0, 0)), editor->size());
            for (const QRect &other : qAsConst(areas))
                QVERIFY2(!area.intersects(other), qPrintable(key));
            areas.append(area);
        }
    }

    // A header's text is drawn in the blue of the headers.
    QToolButton *first = nullptr;
    // The header with the smallest y is taken as the first one drawn.
    for (QToolButton *header : headers)
        if (header->isCheckable() && (!first || header->y() < first->y()))
            first = header;
    QVERIFY(first);
    // The image starts at the frame's top-left corner, so the offset from the frame's corner to
    // the client area is added. For example, a frame at (100, 50) with its client area at (101,
    // 80) adds (1, 30).
    const QPoint origin = first->mapTo(&window, QPoint(0, 0)) + (window.geometry().topLeft() - frame.topLeft());
    int blue = 0;
    for (int y = 0; y < first->height(); ++y)
        for (int x = 0; x < first->width(); ++x) {
            const QColor c = image.pixelColor(origin + QPoint(x, y));
            // A pixel counts as header blue when blue is above 200, red is below 160 and green is
            // between 121 and 209; the bool adds 0 or 1.
            blue += c.blue() > 200 && c.red() < 160 && c.green() > 120 && c.green() < 210;
        }
    // More than 10 such pixels are needed, and the failure message shows the count found.
    QVERIFY2(blue > 10, qPrintable(QString::number(blue)));

}

TESSRA_TEST(PanelScreenshotTest)
#include "PanelScreenshotTest.moc"
