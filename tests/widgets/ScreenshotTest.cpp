#include "MessageWidget.h"
#include "OptionsDialog.h"
#include "TestRegistry.h"
#include "WidgetTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// What the X server shows of the widget's window, with a margin of the desktop
// around it.
QImage screenshot(QWidget *window, int margin)
{
    const QRect area = window->frameGeometry().adjusted(-margin, -margin, margin, margin);
    return window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

void saveArtefact(const QImage &image, const QString &name)
{
    QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
    const QString path = QStringLiteral(TESSRA_ARTIFACT_DIR "/") + name;
    QVERIFY2(image.save(path), qPrintable(path));
    qInfo("screenshot: %s", qPrintable(path));
}

bool near(QRgb actual, const QColor &expected, int tolerance = 6)
{
    return qAbs(qRed(actual) - expected.red()) <= tolerance &&
           qAbs(qGreen(actual) - expected.green()) <= tolerance &&
           qAbs(qBlue(actual) - expected.blue()) <= tolerance;
}

QString describe(QRgb pixel)
{
    return QColor(pixel).name();
}

// Pixel of the screenshot at a point of the widget, the screenshot taken of its
// window with the margin.
QRgb pixelAt(const QImage &shot, QWidget *widget, QPoint point, int margin)
{
    const QPoint inWindow = widget->mapTo(widget->window(), point);
    return shot.pixel(inWindow + QPoint(margin, margin));
}

int darkPixels(const QImage &shot, QWidget *widget, int margin)
{
    int dark = 0;
    const QRect area(widget->mapTo(widget->window(), QPoint(0, 0)) + QPoint(margin, margin), widget->size());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 128;
    return dark;
}

} // namespace

// The message box and the options dialog as the X server shows them with the
// application style sheet: frame, title bar and buttons are really drawn.
class ScreenshotTest : public QObject
{
    Q_OBJECT

    static constexpr int Margin = 8;

    // The frame line, the title bar's background and its title, which every
    // shadowed dialog shares.
    void verifyFrameAndTitle(const QImage &shot, QWidget *dialog)
    {
        const QRgb desktop = shot.pixel(2, 2);
        const int middle = Margin + dialog->height() / 2;
        const QRgb frame = shot.pixel(Margin, middle);
        QVERIFY2(frame != desktop, qPrintable(describe(frame)));
        QVERIFY2(near(frame, QColor(QStringLiteral("#EBEBEB")), 10), qPrintable(describe(frame)));
        QVERIFY2(
            near(shot.pixel(Margin + dialog->width() - 1, middle), QColor(QStringLiteral("#EBEBEB")), 10),
            "right frame line");

        auto *titleBar = dialog->findChild<QWidget *>(QStringLiteral("titleBackgroundWidget"));
        const QRgb title = pixelAt(shot, titleBar, QPoint(titleBar->width() / 2, 4), Margin);
        QVERIFY2(near(title, QColor(QStringLiteral("#F5F7F9")), 3), qPrintable(describe(title)));
        QVERIFY2(darkPixels(shot, dialog->findChild<QLabel *>(QStringLiteral("titleName")), Margin) > 20,
                 "the title text is drawn");
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QFile sheet(QStringLiteral(":/qss/default.qss"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(14);
        QApplication::setFont(font);
    }

    void messageBoxIsDrawnWithItsFrameTitleAndButtons()
    {
        QImage shot;
        MessageWidget *box = MessageWidget::instance();
        const int answer = driveModal(
            [&] {
                return box->showMessage(QStringLiteral("The label has changed. Save it before closing?"), 8);
            },
            [&](QDialog *dialog) {
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                QTest::qWait(300);
                shot = screenshot(dialog, Margin);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton2")),
                                  Qt::LeftButton);
            });
        QCOMPARE(answer, 2);
        QVERIFY(!shot.isNull());
        saveArtefact(shot, QStringLiteral("messagebox.png"));

        verifyFrameAndTitle(shot, box);
        QCOMPARE(near(pixelAt(shot, box, QPoint(box->width() / 2, 120), Margin), Qt::white), true);
        QVERIFY(darkPixels(shot, box->findChild<QLabel *>(QStringLiteral("label")), Margin) > 50);
        auto *yes = box->findChild<QPushButton *>(QStringLiteral("pushButton1"));
        const QRgb primary = pixelAt(shot, yes, QPoint(5, yes->height() / 2), Margin);
        QVERIFY2(near(primary, QColor(QStringLiteral("#00599C"))), qPrintable(describe(primary)));
        auto *cancel = box->findChild<QPushButton *>(QStringLiteral("pushButton3"));
        const QRgb neutral = pixelAt(shot, cancel, QPoint(5, cancel->height() / 2), Margin);
        QVERIFY2(near(neutral, QColor(QStringLiteral("#E6E9EC"))), qPrintable(describe(neutral)));
    }

    void optionsDialogIsDrawnWithItsFrameTitleAndLists()
    {
        OptionsDialog dialog;
        dialog.setLanguage(1);
        dialog.setPrintOperate(0);
        dialog.setPrintNumRecord(1);
        dialog.setUnitMeasurement(0);
        dialog.move(200, 150);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(300);
        const QImage shot = screenshot(&dialog, Margin);
        saveArtefact(shot, QStringLiteral("options.png"));

        verifyFrameAndTitle(shot, &dialog);
        auto *save = dialog.findChild<QPushButton *>(QStringLiteral("saveBtn"));
        const QRgb confirm = pixelAt(shot, save, QPoint(5, save->height() / 2), Margin);
        QVERIFY2(near(confirm, QColor(QStringLiteral("#00599C"))), qPrintable(describe(confirm)));
        auto *unit = dialog.findChild<QComboBox *>(QStringLiteral("unitComBox"));
        const QRgb list = pixelAt(shot, unit, QPoint(4, unit->height() / 2), Margin);
        QVERIFY2(near(list, QColor(QStringLiteral("#F5F7F9")), 3), qPrintable(describe(list)));
        QVERIFY(darkPixels(shot, unit, Margin) > 20);
        QVERIFY(darkPixels(shot, dialog.findChild<QLabel *>(QStringLiteral("label_8")), Margin) > 20);
    }
};

TESSRA_TEST(ScreenshotTest)
#include "ScreenshotTest.moc"
