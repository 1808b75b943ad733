/*
 * Drives the PDF crop dialog as a user would and checks what it draws and sends. Each test gets a
 * fresh dialog from init, reset to its crop page and shown with a blank 600 x 400 page, so no drag
 * or setting carries over, and cleanup destroys it. Drags on the crop widget and clicks on the
 * complete button are checked against the arguments of pdfCuttingSignal and pdfSplitSignal. Grabs
 * of the crop and split widgets are sampled against the outline and grid colours, and
 * pdfPageFitRect is checked on its own.
 */
#include "PdfCropDialog.h"
#include "PdfCuttingWidget.h"
#include "PdfPageFit.h"
#include "PdfSplitWidget.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

namespace {

// The crop outline's blue, the same as the #00599C given to the selected tab label, and the split
// grid's red; pixels are compared with them only through near.
const QColor kOutline(0, 89, 156);
const QColor kGridLine(216, 33, 89);

QImage testPage(int width = 600, int height = 400)
{
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

// Presses at from and sends one move to to with the left button held, so the widget sees a drag in
// progress; no release follows, which lets a test inspect the widget mid-drag and release it
// itself.
void drag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Colours match when their channel differences add up to at most tolerance: (10, 95, 150) against
// kOutline gives 10 + 6 + 6 = 22, within the default 40.
bool near(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class PdfCropDialogTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PdfCropDialog> m_dialog;
    PdfCuttingWidget *cutting() { return m_dialog->findChild<PdfCuttingWidget *>("cuttingWidget"); }
    PdfSplitWidget *split() { return m_dialog->findChild<PdfSplitWidget *>("splitWidget"); }
    QStackedWidget *pages() { return m_dialog->findChild<QStackedWidget *>("cropStackStackedWidget"); }

private slots:
    void init()
    {
        m_dialog = std::make_unique<PdfCropDialog>();
        m_dialog->resetCropPage();
        m_dialog->setPageImage(testPage());
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void cleanup() { m_dialog.reset(); }

    void opensOnCroppingWithTheWholePageAndNoCut()
    {
        QCOMPARE(pages()->currentIndex(), int(PdfCropDialog::CroppingPage));
        QCOMPARE(m_dialog->findChild<QLabel *>("cuttingBtnLabel")->styleSheet(), QString("color: #00599C;"));
        QCOMPARE(m_dialog->findChild<QLabel *>("splitBtnLabel")->styleSheet(), QString("color: #676F77;"));
        QVERIFY(!m_dialog->findChild<QLabel *>("sortBtnLabel")->isVisible());
        QCOMPARE(m_dialog->findChild<QLabel *>("footTextLabel")->text(),
                 QString("The crop range is automatically applied to the entire document."));
        QCOMPARE(cutting()->widgetCropRect(), cutting()->imageRect());
        QSignalSpy cut(m_dialog.get(), &PdfCropDialog::pdfCuttingSignal);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("completeBtn"), Qt::LeftButton);
        QCOMPARE(cut.count(), 1);
        const QRectF image = cutting()->imageRect();
        // Uncut, the signal carries false, the image's own size at the origin, and a scale from
        // shown to page pixels: a page shown 300 px wide would give 600 / 300 = 2.
        QCOMPARE(cut[0][0].toBool(), false);
        QCOMPARE(cut[0][1].toRectF(), QRectF(QPointF(0, 0), image.size()));
        QCOMPARE(cut[0][2].toFloat(), float(600 / image.width()));
        QVERIFY(!m_dialog->isVisible());
    }

    void theTabPicturesTheFormNamesExist()
    {
        for (const char *name : {"cuttingNormal", "cuttingHover", "splitNormal", "splitHover"})
            QVERIFY2(!QPixmap(QString(":/pdfIcon/pcicon/pdficon/%1.png").arg(name)).isNull(), name);
        QVERIFY(m_dialog->findChild<QLabel *>("cuttingIconLabel")->styleSheet().contains("cuttingHover.png"));
        QVERIFY(m_dialog->findChild<QLabel *>("splitIconLabel")->styleSheet().contains("splitNormal.png"));
    }

    void draggingTheTopLeftHandleCropsFromThatCorner()
    {
        const QRectF image = cutting()->imageRect();
        const QPoint corner = image.topLeft().toPoint();
        drag(cutting(), corner + QPoint(2, 2), corner + QPoint(10, 10));
        // While dragging, the tip sits 90 px left of and 10 px above the pointer at corner + (10,
        // 10).
        QCOMPARE(cutting()->tipPosition(), corner + QPoint(10 - 90, 10 - 10));
        QVERIFY(cutting()->isCutting());
        QSignalSpy cut(m_dialog.get(), &PdfCropDialog::pdfCuttingSignal);
        QTest::mouseRelease(cutting(), Qt::LeftButton, Qt::NoModifier, corner + QPoint(10, 10));
        QCOMPARE(cutting()->tipPosition(), QPoint());
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("completeBtn"), Qt::LeftButton);
        QCOMPARE(cut.count(), 1);
        QCOMPARE(cut[0][0].toBool(), true);
        // The crop is reported in image coordinates: moving the top-left corner by 10, 10 keeps
        // the bottom-right, so width and height each lose 10.
        QCOMPARE(cut[0][1].toRectF(), QRectF(10, 10, image.width() - 10, image.height() - 10));
    }

    void aDragLeavingLessThanTheMinimumIsIgnored_data()
    {
        QTest::addColumn<QPoint>("pressOffset");
        QTest::addColumn<QPoint>("moveOffset");
        QTest::addColumn<bool>("fromBottomRight");
        // The first row drags the right edge's handle to 20 px right of the left edge; the second
        // drags the top-left handle 10 px outside the image. Both are refused, leaving the
        // rectangle as it was and no cut flagged.
        QTest::newRow("right edge onto the left") << QPoint(0, 0) << QPoint(20, 0) << true;
        QTest::newRow("top-left past the image") << QPoint(2, 2) << QPoint(-10, -10) << false;
    }

    void aDragLeavingLessThanTheMinimumIsIgnored()
    {
        QFETCH(QPoint, pressOffset);
        QFETCH(QPoint, moveOffset);
        QFETCH(bool, fromBottomRight);
        const QRectF image = cutting()->imageRect();
        const QRectF before = cutting()->widgetCropRect();
        if (fromBottomRight) {
            // The right edge's handle dragged to 20 px right of the left edge.
            const QPoint handle(int(image.right()), int(image.center().y()));
            drag(cutting(), handle, QPoint(int(image.left()) + moveOffset.x(), handle.y()));
        } else {
            const QPoint corner = image.topLeft().toPoint();
            drag(cutting(), corner + pressOffset, corner + moveOffset);
        }
        QCOMPARE(cutting()->widgetCropRect(), before);
        QVERIFY(!cutting()->isCutting());
    }

    void resizingReturnsTheRectangleToTheWholePageAndKeepsTheFlag()
    {
        const QPoint corner = cutting()->imageRect().topLeft().toPoint();
        drag(cutting(), corner + QPoint(2, 2), corner + QPoint(40, 30));
        QTest::mouseRelease(cutting(), Qt::LeftButton);
        QVERIFY(cutting()->widgetCropRect() != cutting()->imageRect());
        // The resize reaches the widgets through events, hence the retrying compare; the crop
        // returns to the whole new image while isCutting stays true.
        m_dialog->resize(900, 600);
        QTRY_COMPARE(cutting()->widgetCropRect(), cutting()->imageRect());
        QVERIFY(cutting()->isCutting());
    }

    void theSplitPageDrawsTheGridAndCompleteSendsRowsAndColumns()
    {
        // Clicking the split tab shows the stacked page whose index is PdfCropDialog::CuttingPage.
        QTest::mouseClick(m_dialog->findChild<QWidget *>("splitWidgetLayout"), Qt::LeftButton);
        QCOMPARE(pages()->currentIndex(), int(PdfCropDialog::CuttingPage));
        QCOMPARE(m_dialog->findChild<QLabel *>("splitBtnLabel")->styleSheet(), QString("color: #00599C;"));
        m_dialog->findChild<QSpinBox *>("transverseSpinBox")->setValue(1);
        m_dialog->findChild<QSpinBox *>("portraitSpinBox")->setValue(2);
        QCOMPARE(split()->transverseCount(), 1);
        QCOMPARE(split()->portraitCount(), 2);

        const QImage grab = split()->grab().toImage();
        const QRectF r = split()->imageRect();
        // Along a row inside the picture, away from the horizontal lines, the
        // vertical lines (the outline's two and two inner ones) are the red.
        int verticalLines = 0;
        bool inLine = false;
        // One transverse line halves the height, so a quarter of the way down meets no horizontal
        // line; two portrait lines sit at a third and two thirds of the width, so a sixth across
        // meets no vertical one.
        const int y = int(r.y() + r.height() / 4);
        for (int x = 0; x < grab.width(); ++x) {
            // Only a change from not red to red counts, so a line several pixels wide is counted
            // once. Two portrait lines plus the outline's sides make 4, and one transverse line
            // plus top and bottom make 3.
            const bool red = near(grab.pixelColor(x, y), kGridLine, 120);
            verticalLines += red && !inLine;
            inLine = red;
        }
        QCOMPARE(verticalLines, 4);
        int horizontalLines = 0;
        inLine = false;
        const int x = int(r.x() + r.width() / 6);
        for (int row = 0; row < grab.height(); ++row) {
            const bool red = near(grab.pixelColor(x, row), kGridLine, 120);
            horizontalLines += red && !inLine;
            inLine = red;
        }
        QCOMPARE(horizontalLines, 3);

        QSignalSpy splitSpy(m_dialog.get(), &PdfCropDialog::pdfSplitSignal);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("completeBtn"), Qt::LeftButton);
        QCOMPARE(splitSpy.count(), 1);
        // The split signal carries one more than each count: 1 transverse line gives 2 and 2
        // portrait lines give 3.
        QCOMPARE(splitSpy[0][1].toInt(), 2);
        QCOMPARE(splitSpy[0][2].toInt(), 3);
    }

    void theSplitGridTakesOnlyCountsFromZeroToTwenty()
    {
        // Out-of-range counts are refused and change nothing: transverse keeps a fresh dialog's 0,
        // while 20, the top of the range, is taken.
        QVERIFY(!split()->setTransverseCount(-1));
        QVERIFY(!split()->setPortraitCount(21));
        QVERIFY(split()->setPortraitCount(20));
        QCOMPARE(split()->transverseCount(), 0);
        QCOMPARE(split()->portraitCount(), 20);
    }

    void theCropDrawingShowsOutlineHandlesAndShade()
    {
        const QPoint corner = cutting()->imageRect().topLeft().toPoint();
        drag(cutting(), corner + QPoint(2, 2), corner + QPoint(100, 80));
        QTest::mouseRelease(cutting(), Qt::LeftButton);
        const QImage grab = cutting()->grab().toImage();
        grab.save(QDir(qEnvironmentVariable("TESSRA_TEST_ROOT", QDir::tempPath())).filePath("pdf-crop.png"));
        const QRect c = cutting()->widgetCropRect().toRect();
        // The top-left handle bar is solid blue, the page inside the crop white,
        // the page outside it shaded, the outline between the handles blue dots.
        QVERIFY(near(grab.pixelColor(c.x() + 8, c.y() + 1), kOutline));
        QVERIFY(near(grab.pixelColor(c.center()), Qt::white));
        // The drag moved the crop's top-left to about corner + (100, 80), so corner + (20, 20) is
        // page outside the crop; its red is neither white's 255 nor dark.
        const QColor shaded = grab.pixelColor(corner + QPoint(20, 20));
        QVERIFY(shaded.red() < 235 && shaded.red() > 150);
        int blueDots = 0;
        // Along 40 px of the top edge between the handles, a dotted outline gives 10 to 30 blue
        // pixels, while a solid or missing line would fall outside that range.
        for (int x = c.x() + 20; x < c.x() + 60; ++x)
            blueDots += near(grab.pixelColor(x, c.y()), kOutline);
        QVERIFY(blueDots >= 10 && blueDots <= 30);
    }

    void thePageFitsInsideTheMarginCentred_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRectF>("fit");
        // Both rows imply a 16 px margin. A 232 x 432 widget leaves 200 x 400, the 400 x 100 image
        // scales by 0.5 to 200 x 50, and centring it gives y = (432 - 50) / 2 = 191. The second
        // row is the same turned, and no image gives an empty rectangle.
        QTest::newRow("wide image, tall widget") << QSize(232, 432) << QSize(400, 100) << QRectF(16, 191, 200, 50);
        QTest::newRow("tall image, wide widget") << QSize(432, 232) << QSize(100, 400) << QRectF(191, 16, 50, 200);
        QTest::newRow("no image") << QSize(432, 232) << QSize() << QRectF();
    }

    void thePageFitsInsideTheMarginCentred()
    {
        QFETCH(QSize, widget);
        QFETCH(QSize, image);
        QFETCH(QRectF, fit);
        QCOMPARE(pdfPageFitRect(widget, image), fit);
    }

    void withoutAPageNothingMovesAndCompleteSendsNoCut()
    {
        // With an empty page a drag moves nothing, and complete still sends once, uncut.
        m_dialog->setPageImage(QImage());
        drag(cutting(), QPoint(20, 20), QPoint(60, 60));
        QSignalSpy cut(m_dialog.get(), &PdfCropDialog::pdfCuttingSignal);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("completeBtn"), Qt::LeftButton);
        QCOMPARE(cut.count(), 1);
        QCOMPARE(cut[0][0].toBool(), false);
    }
};

TESSRA_TEST(PdfCropDialogTest)
#include "PdfCropDialogTest.moc"
