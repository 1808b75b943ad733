/*
 * Opens the print dialog with and without a data source, and the print options window, then grabs
 * each from the screen and saves the picture as an artifact. It checks that named child widgets
 * exist, are visible, lie inside the window and have something drawn in their part of the picture.
 * grab and save serve every test, while placed and drawnPixels turn a widget into a region of the
 * shot and count the differing pixels there. initTestCase chooses a driver printer and writes the
 * options before any dialog opens, and each print dialog is built through PrintDialogRig.
 */
#include "PrintDialogRig.h"

#include "PrintManagementOption.h"
#include "TestRegistry.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// Waits 400 ms so the window can finish painting, then grabs its frame rectangle from the primary
// screen's desktop (window id 0), so the picture includes the window frame and has the frame's
// size.
QImage grab(QWidget *window)
{
    QTest::qWait(400);
    const QRect area = window->frameGeometry();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

void save(const QImage &image, const QString &name)
{
    // Creates the artifact folder if needed; a failed save marks the test failed, with the path as
    // message, and returns from save only.
    QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
    const QString path = QStringLiteral(TESSRA_ARTIFACT_DIR "/") + name;
    QVERIFY2(image.save(path), qPrintable(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// A widget's rectangle in its window's screenshot.
QRect placed(QWidget *widget)
{
    // Maps the widget's origin into its top-level window's coordinates and keeps the widget's own
    // size.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Pixels inside the rectangle that differ from its first pixel: something is drawn there.
int drawnPixels(const QImage &image, const QRect &rect)
{
    // Clipping to the image keeps pixel() in range; a widget wholly outside the shot counts zero.
    const QRect inside = rect.intersected(image.rect());
    if (inside.isEmpty())
        return 0;
    // The top-left pixel is the reference, so a flat fill of any colour counts 0; a 10 x 10 area
    // with one differing pixel counts 1.
    const QRgb base = image.pixel(inside.topLeft());
    int drawn = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            drawn += image.pixel(x, y) != base;
    return drawn;
}

// For each name the widget must exist and be visible, fit inside the window's own size and show at
// least one pixel unlike its corner; a failure ends the helper with that name as message.
void verifyDrawn(QWidget *window, const QImage &shot, const QStringList &names)
{
    for (const QString &name : names) {
        auto *widget = window->findChild<QWidget *>(name);
        QVERIFY2(widget && widget->isVisible(), qPrintable(name));
        const QRect rect = placed(widget);
        QVERIFY2(QRect(QPoint(0, 0), window->size()).contains(rect), qPrintable(name));
        QVERIFY2(drawnPixels(shot, rect) > 0, qPrintable(name));
    }
}

} // namespace

class PrintDialogScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    // Fails the whole class if the printer fixture did not come up, then selects HX-A1 by driver
    // and writes default options before any dialog opens.
    void initTestCase()
    {
        PrinterWorld &world = PrinterWorld::instance();
        QVERIFY2(world.ready(), qPrintable(world.error()));
        PrinterWorld::choose(QStringLiteral("HX-A1"), PrinterManager::DriverMethod);
        PrinterWorld::writeOptions(0);
    }

    void dataSourceDialog()
    {
        // Removes any leftover 'shot-data' source so the load starts clean, then loads a two-row
        // CSV for the dialog's record table.
        DatabaseManager::instance()->removeData("shot-data");
        QVERIFY(loadDataSource("shot-data", m_folder.filePath("shot.csv"), "name,copies\nalpha,1\nbeta,2\n"));
        TestLabelDocument label(40, 30);
        label.addFilledRect(QRectF(2, 2, 8, 8));
        label.addText(QRectF(12, 4, 26, 8), QStringLiteral("1"));
        PrintDialogRig rig;
        PrintManagement *d = rig.open("shot-data", label.xml(), "shipping");
        const QImage shot = grab(d);
        save(shot, "print-dialog-data.png");
        // The saved shot must have exactly the dialog frame's size.
        QCOMPARE(shot.size(), d->frameGeometry().size());
        // The left panel is expected to be exactly 400 pixels wide.
        QCOMPARE(rig.child<QWidget>("widget_2")->width(), 400);
        verifyDrawn(d, shot,
                    {"titleWidget", "driverCombox", "numberRadioButton", "rangePrintRadioButton",
                     "printNumberSpinBox", "tablePrintWidget", "printToolButton", "fileName", "fileSize"});
        // The preview shows the label: dark pixels of its rectangle in the view.
        auto *view = d->findChild<QGraphicsView *>();
        QVERIFY(view);
        // More than 100 pixels unlike the view's corner count as the drawn label preview.
        QVERIFY(drawnPixels(shot, placed(view)) > 100);
        // Removes the source again so later tests find no 'shot-data'.
        DatabaseManager::instance()->removeData("shot-data");
    }

    void fixedContentDialog()
    {
        TestLabelDocument label(40, 30);
        label.addFilledRect(QRectF(4, 4, 20, 10));
        PrintDialogRig rig;
        // Opens under 'shot-fixed' with no loaded data source, so the record table must stay
        // hidden.
        PrintManagement *d = rig.open("shot-fixed", label.xml(), "plain");
        const QImage shot = grab(d);
        save(shot, "print-dialog-fixed.png");
        verifyDrawn(d, shot, {"driverCombox", "numberRadioButton", "printNumberSpinBox", "printToolButton"});
        QVERIFY(!rig.child<QWidget>("tablePrintWidget")->isVisible());
        // The Print button sits at the bottom of the left panel.
        QWidget *panel = rig.child<QWidget>("widget_2");
        QWidget *print = rig.printButton();
        // Gap between the Print button's bottom edge and the panel's bottom; a panel 500 high with
        // the button at y 450 and 40 high gives 10, which passes the 0 to 29 check.
        const int below = panel->height() - (print->y() + print->height());
        QVERIFY2(below >= 0 && below < 30, qPrintable(QString::number(below)));
        // The button's top must also lie in the lower half of the panel.
        QVERIFY(print->y() > panel->height() / 2);
    }

    void optionsDialog()
    {
        PrintManagementOption options;
        // The dialog lives on the stack, so closing must not delete it.
        options.setAttribute(Qt::WA_DeleteOnClose, false);
        // Copies 2 and groups 3 fill the spin boxes so they have numbers to draw.
        options.setCopiesAndGroups(2, 3);
        options.move(100, 100);
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        const QImage shot = grab(&options);
        save(shot, "print-options.png");
        // The options window is expected at exactly 468 x 346.
        QCOMPARE(options.size(), QSize(468, 346));
        verifyDrawn(&options, shot,
                    {"titleWidget", "copiesSpinBox", "groupsSpinBox", "rbtn_close", "rbtn_no_close",
                     "rbtn_noRecord", "rbtn_record", "confirmPushButton", "cancelPushButton"});
        // 'rbtn_close' starts checked.
        QVERIFY(options.findChild<QRadioButton *>("rbtn_close")->isChecked());
    }

private:
    // Folder for the CSV that dataSourceDialog writes; it goes with the test object.
    QTemporaryDir m_folder;
};

TESSRA_TEST(PrintDialogScreenshotTest)

#include "PrintDialogScreenshotTest.moc"
