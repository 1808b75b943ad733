/*
 * Takes real screenshots of the message box and the options dialog under the application style
 * sheet, then checks sampled pixels against expected colours and contrast ratios. Each shot covers
 * the window's frame area plus a Margin of desktop around it, so widget points are mapped to the
 * window and shifted by Margin before sampling. Every shot is also saved as an artefact. The modal
 * message box is driven by driveModal, whose second callback receives the open dialog, takes the
 * shot and then ends the dialog. The options dialog is shown without a modal loop and shot once it
 * is exposed.
 */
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
#include <algorithm>
#include <cmath>

namespace {

// What the X server shows of the widget's window, with a margin of the desktop
// around it.
QImage screenshot(QWidget *window, int margin)
{
    const QRect area = window->frameGeometry().adjusted(-margin, -margin, margin, margin);
    // Window id 0 grabs from the whole screen, so the area is in screen coordinates and includes
    // whatever lies around the window.
    return window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

void saveArtefact(const QImage &image, const QString &name)
{
    // mkpath creates the artefact folder when it is missing and succeeds when it already exists.
    QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
    const QString path = QStringLiteral(TESSRA_ARTIFACT_DIR "/") + name;
    QVERIFY2(image.save(path), qPrintable(path));
    qInfo("screenshot: %s", qPrintable(path));
}

bool near(QRgb actual, const QColor &expected, int tolerance = 6)
{
    // Alpha is ignored, and each colour channel may differ by at most the tolerance.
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
    // The shot begins Margin pixels above and to the left of the window, hence the shift.
    return shot.pixel(inWindow + QPoint(margin, margin));
}

int darkPixels(const QImage &shot, QWidget *widget, int margin)
{
    int dark = 0;
    // Counts pixels darker than mid grey over the widget's whole rectangle, as evidence that text
    // was drawn there.
    const QRect area(widget->mapTo(widget->window(), QPoint(0, 0)) + QPoint(margin, margin), widget->size());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 128;
    return dark;
}

// Relative luminance and contrast as the web's accessibility guidelines
// measure them: 4.5 is the least for text that is meant to be read.
double luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        // Linearises one channel: values up to 0.03928 scale linearly, and larger ones follow the
        // 2.4 power curve. For example, 255 gives 1.0 and 0 gives 0.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

double contrast(QRgb first, QRgb second)
{
    const double a = luminance(first), b = luminance(second);
    // The ratio is the same in either argument order. It runs from 1 for equal colours to 21 for
    // black against white, since 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A button as its style sheet draws it: the face beside its left edge and the
// ink, the pixel that stands out most from the face.
struct ButtonLook
{
    QRgb face = 0;
    QRgb ink = 0;
    double inkContrast() const { return contrast(face, ink); }
};

ButtonLook lookOf(QPushButton *button)
{
    const QImage image = button->grab().toImage();
    ButtonLook look;
    // The face is taken 3 px in from the left at mid height.
    look.face = image.pixel(3, image.height() / 2);
    look.ink = look.face;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (contrast(look.face, image.pixel(x, y)) > look.inkContrast())
                look.ink = image.pixel(x, y);
    return look;
}

// The same button enabled and disabled.
std::pair<ButtonLook, ButtonLook> bothLooks(QPushButton *button)
{
    const ButtonLook enabled = lookOf(button);
    // The button is grabbed a second time while disabled, then enabled again so that later grabs
    // and clicks see it as before.
    button->setEnabled(false);
    const ButtonLook disabled = lookOf(button);
    button->setEnabled(true);
    return {enabled, disabled};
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
        // (2, 2) lies inside the margin, on the desktop, giving the colour the frame must differ
        // from.
        const QRgb desktop = shot.pixel(2, 2);
        const int middle = Margin + dialog->height() / 2;
        // Column Margin is the dialog's left edge in the shot; the frame line there and at the
        // right edge must have the frame colour.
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
        // The shots grab the actual screen, and this test accepts only the xcb platform for that.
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
                // Gives the exposed window time to paint before the grab.
                QTest::qWait(300);
                shot = screenshot(dialog, Margin);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton2")),
                                  Qt::LeftButton);
            });
        // The click on pushButton2 ends the modal run, and the answer it returns is expected to be
        // 2.
        QCOMPARE(answer, 2);
        QVERIFY(!shot.isNull());
        saveArtefact(shot, QStringLiteral("messagebox.png"));

        verifyFrameAndTitle(shot, box);
        // The point 120 px down the middle of the box must show the white message area.
        QCOMPARE(near(pixelAt(shot, box, QPoint(box->width() / 2, 120), Margin), Qt::white), true);
        QVERIFY(darkPixels(shot, box->findChild<QLabel *>(QStringLiteral("label")), Margin) > 50);
        auto *yes = box->findChild<QPushButton *>(QStringLiteral("pushButton1"));
        const QRgb primary = pixelAt(shot, yes, QPoint(5, yes->height() / 2), Margin);
        QVERIFY2(near(primary, QColor(QStringLiteral("#00599C"))), qPrintable(describe(primary)));
        auto *cancel = box->findChild<QPushButton *>(QStringLiteral("pushButton3"));
        const QRgb neutral = pixelAt(shot, cancel, QPoint(5, cancel->height() / 2), Margin);
        QVERIFY2(near(neutral, QColor(QStringLiteral("#E6E9EC"))), qPrintable(describe(neutral)));
    }

    // The second and third buttons are lighter than the default one but read
    // as live ones: their text stands out from their face as an enabled
    // button's does, and a disabled one looks otherwise.
    void otherButtonsLookEnabled()
    {
        // Enabled and disabled looks are appended in the same order, so index i names the same
        // button in both lists.
        QList<std::pair<QString, ButtonLook>> enabled, disabled;
        ButtonLook primary;
        QImage shot;
        MessageWidget *box = MessageWidget::instance();
        driveModal([&] { return box->showMessage(QStringLiteral("Save the label before closing?"), 8); },
                   [&](QDialog *dialog) {
                       QTest::qWait(300);
                       shot = screenshot(dialog, Margin);
                       // All grabs happen inside the callback while the dialog is open; done(0)
                       // then ends the modal run.
                       primary = lookOf(dialog->findChild<QPushButton *>(QStringLiteral("pushButton1")));
                       for (const char *name : {"pushButton2", "pushButton3"}) {
                           auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
                           const auto looks = bothLooks(button);
                           enabled.append({button->text(), looks.first});
                           disabled.append({button->text(), looks.second});
                       }
                       dialog->done(0);
                   });
        saveArtefact(shot, QStringLiteral("messagebox-buttons.png"));
        OptionsDialog options;
        options.move(200, 150);
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        auto *cancel = options.findChild<QPushButton *>(QStringLiteral("cancelBtn"));
        const auto looks = bothLooks(cancel);
        enabled.append({QStringLiteral("options Cancel"), looks.first});
        disabled.append({QStringLiteral("options Cancel"), looks.second});
        saveArtefact(screenshot(&options, Margin), QStringLiteral("options-buttons.png"));

        QCOMPARE(enabled.size(), 3);
        for (int i = 0; i < enabled.size(); ++i) {
            const QString &name = enabled.at(i).first;
            const ButtonLook &live = enabled.at(i).second;
            const ButtonLook &off = disabled.at(i).second;
            const QString what = QStringLiteral("%1: ink %2 on %3, disabled ink %4 on %5")
                                     .arg(name, describe(live.ink), describe(live.face), describe(off.ink),
                                          describe(off.face));
            // Thresholds: an enabled button's ink must reach 4.5:1 against its face, a disabled
            // button's must fall below 3:1, and the two states must differ in face or ink.
            QVERIFY2(live.inkContrast() >= 4.5, qPrintable(what));
            QVERIFY2(off.inkContrast() < 3.0, qPrintable(what));
            QVERIFY2(live.face != off.face || live.ink != off.ink, qPrintable(what));
            // Still told apart from the default button.
            QVERIFY2(contrast(live.face, primary.face) > 3.0, qPrintable(what));
        }
    }

    void optionsDialogIsDrawnWithItsFrameTitleAndLists()
    {
        OptionsDialog dialog;
        // Fixed option values keep the shot the same from run to run.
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
        // The list's face is sampled 4 px in from its left edge at mid height.
        QVERIFY2(near(list, QColor(QStringLiteral("#F5F7F9")), 3), qPrintable(describe(list)));
        QVERIFY(darkPixels(shot, unit, Margin) > 20);
        QVERIFY(darkPixels(shot, dialog.findChild<QLabel *>(QStringLiteral("label_8")), Margin) > 20);
    }
};

TESSRA_TEST(ScreenshotTest)
#include "ScreenshotTest.moc"
