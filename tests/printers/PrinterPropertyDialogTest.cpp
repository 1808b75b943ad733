/*
 * Drives PrinterPropertyDialog for the printer "HX-T1(USB)". init adds a fresh fake USB device and
 * a FakeUsbPrinter that captures every byte the dialog sends. The tests check the default controls
 * and the exact test label the Test button sends. They also check how the controls change that
 * label, and that OK stores the settings through InstructionProperty under the device path while
 * Cancel stores nothing. The Test button must share PrintRender's single printing guard with jobs.
 * cleanup removes the stored record file, so each test starts with no record.
 */
#include "InstructionProperty.h"
#include "MessageWidget.h"
#include "PrintRender.h"
#include "PrinterPropertyDialog.h"
#include "PrinterPropertyInfo.h"
#include "TestRegistry.h"
#include "UsbFixture.h"
#include "VLineEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const char kPrinter[] = "HX-T1(USB)";

// findChild returns nullptr when no child has that objectName and type.
QComboBox *combo(QWidget *dialog, const char *name)
{
    return dialog->findChild<QComboBox *>(name);
}

QLineEdit *field(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLineEdit *>(name);
}

// Emitting focusOut acts as if the user left the field, which runs the dialog's own handling: "7"
// becomes "7mm", and an empty text brings back the last value.
void leave(QWidget *dialog, const char *name, const QString &text)
{
    auto *edit = dialog->findChild<VLineEdit *>(name);
    edit->setText(text);
    emit edit->focusOut();
}

// Answers the message box by its first button once it shows.
void answerNextMessage(bool *shown)
{
    // A zero timer runs in the message box's own event loop, which the click opens. Clicking
    // pushButton1 closes the box so the click can return.
    QTimer::singleShot(0, [shown] {
        MessageWidget *box = MessageWidget::instance();
        *shown = QTest::qWaitForWindowExposed(box) && box->isVisible();
        box->findChild<QPushButton *>("pushButton1")->click();
    });
}

// The test label of a new record, byte by byte.
QByteArray defaultTestLabel()
{
    // Must match byte for byte, including the bare "\n" after the first CLS and after the bitmap.
    // The 32-byte hex payload makes the total 314 bytes.
    return QByteArray("SET RIBBON OFF\r\nSIZE 40 mm,30 mm\r\nGAP 2 mm,0 mm\r\nREFERENCE 0,0\r\nSPEED 5\r\n"
                      "DENSITY 8\r\nSET PEEL OFF\r\nSET CUTTER OFF\r\nSET PARTIAL_CUTTER OFF\r\nSET TEAR ON\r\n"
                      "SET STRIPER ON\r\nDIRECTION 0,0\r\nSHIFT 0\r\nOFFSET 0 mm\r\nCLS\nCLS\r\n"
                      "TEXT 0,0,\"0\",0,4,4,\"This is a test.\"\r\nBITMAP 0,80,2,16,0,") +
           QByteArray::fromHex("00000000000007FF03FF11FF18FF1C7F1E3F1F1F1F8F1FC71FE31FE71FFF1FFF") +
           QByteArray("\nPRINT 1,1\r\n");
}

} // namespace

class PrinterPropertyDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // The rescan runs after the device and printer exist, so the dialog built next finds the port.
    void init()
    {
        m_usb.reset(new UsbFixture);
        m_path = m_usb->sysfs().addDevice(0, 0x0483, 0x5720, "HX-T1");
        m_printer.reset(new FakeUsbPrinter(m_path, FakeUsbPrinter::Fifo));
        UsbFixture::rescan();
    }
    void cleanup()
    {
        // The board flag is cleared first. The printer is released before the fixture whose sysfs
        // holds its device path.
        UsbFixture::setPrinting(false);
        m_printer.reset();
        m_usb.reset();
        QFile::remove(InstructionProperty::filePath());
    }

    void newRecordShowsTheDefaults()
    {
        PrinterPropertyDialog dialog(nullptr, kPrinter);
        dialog.show();
        QCOMPARE(combo(&dialog, "densityComboBox")->currentText(), QString("8"));
        QCOMPARE(combo(&dialog, "speedComboBox")->currentText(), QString("127mm/s"));
        QCOMPARE(combo(&dialog, "mediumTypeComboBox")->currentText(), QString("Direct themal"));
        QCOMPARE(combo(&dialog, "paperTypeComboBox")->currentText(), QString("Gap"));
        QCOMPARE(field(&dialog, "uintLineEdit")->text(), QString("2mm"));
        QCOMPARE(combo(&dialog, "directionComboBox")->currentText(), QString("Normal"));
        QCOMPARE(field(&dialog, "feedOffsetLineEdit")->text(), QString("0mm"));
        QCOMPARE(combo(&dialog, "printModeComboBox")->currentText(), QString("Tear off"));
        // Hidden because the default print mode is Tear off.
        QVERIFY(!combo(&dialog, "cutterSettingComboBox")->isVisible());
        QCOMPARE(field(&dialog, "intervalLineEdit")->text(), QString("1"));
        QCOMPARE(combo(&dialog, "instructionSetComboBox")->currentText(), QString("TSPL 203dpi"));
        QCOMPARE(combo(&dialog, "graphicOptionComboBox")->currentText(), QString("Direct print BMP"));
        QCOMPARE(combo(&dialog, "portComboBox")->currentText(), QString("lp0(HX-T1(USB))"));
    }

    void testSendsTheWholeLabelInOneWrite()
    {
        PrinterPropertyDialog dialog(nullptr, kPrinter);
        dialog.findChild<QPushButton *>("testPushButton")->click();
        const QByteArray expected = defaultTestLabel();
        QCOMPARE(expected.size(), 314);
        // Waiting for the full size and then comparing shows the whole label arrived and nothing
        // more.
        QVERIFY(m_printer->waitForBytes(expected.size(), 2000));
        QCOMPARE(m_printer->data(), expected);
        PrinterPropertyInfo stored;
        // readProperty returns -1 when no record exists for the path.
        QCOMPARE(InstructionProperty().readProperty(m_path, &stored), -1); // Test stores nothing
    }

    // Paper types by index: 0 Gap, 1 black mark (BLINE), 2 Continuous. With print mode 2, cutter 1
    // sends the interval and cutter 0 sends BATCH. An empty interval is sent as 1.
    void testLabelFollowsTheControls_data()
    {
        QTest::addColumn<int>("paperType");
        QTest::addColumn<int>("printMode");
        QTest::addColumn<int>("cutter");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("feedOffset");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("cut every 5") << 0 << 2 << 1 << "5" << "0" << QByteArray("SET CUTTER ON\r\nSET PARTIAL_CUTTER 5\r\n");
        QTest::newRow("cut after printing") << 0 << 2 << 0 << "5" << "0"
                                            << QByteArray("SET CUTTER ON\r\nSET PARTIAL_CUTTER BATCH\r\n");
        QTest::newRow("empty interval sends 1") << 0 << 2 << 1 << "" << "0" << QByteArray("SET PARTIAL_CUTTER 1\r\n");
        QTest::newRow("offset -5") << 0 << 0 << 0 << "1" << "-5" << QByteArray("OFFSET -5 mm\r\n");
        QTest::newRow("continuous") << 2 << 0 << 0 << "1" << "0" << QByteArray("SIZE 40 mm,30 mm\r\nGAP 0,0\r\n");
        QTest::newRow("black mark") << 1 << 1 << 0 << "1" << "0" << QByteArray("BLINE 2 mm,0 mm\r\n");
    }
    void testLabelFollowsTheControls()
    {
        QFETCH(int, paperType);
        QFETCH(int, printMode);
        QFETCH(int, cutter);
        QFETCH(QString, interval);
        QFETCH(QString, feedOffset);
        QFETCH(QByteArray, line);
        PrinterPropertyDialog dialog(nullptr, kPrinter);
        dialog.show();
        combo(&dialog, "paperTypeComboBox")->setCurrentIndex(paperType);
        combo(&dialog, "printModeComboBox")->setCurrentIndex(printMode);
        combo(&dialog, "cutterSettingComboBox")->setCurrentIndex(cutter);
        // The interval is set directly, but the feed offset goes through leave so the dialog adds
        // "mm".
        field(&dialog, "intervalLineEdit")->setText(interval);
        leave(&dialog, "feedOffsetLineEdit", feedOffset);
        QCOMPARE(field(&dialog, "feedOffsetLineEdit")->text(), feedOffset + "mm");
        // isVisible needs the shown dialog. The gap field hides only for Continuous, and the
        // interval only for print mode 2 with cutter 1.
        QCOMPARE(field(&dialog, "uintLineEdit")->isVisible(), paperType != 2);
        QCOMPARE(field(&dialog, "intervalLineEdit")->isVisible(), printMode == 2 && cutter == 1);
        dialog.findChild<QPushButton *>("testPushButton")->click();
        // PRINT 1,1 ends the label, so every earlier line is in the data by then.
        QVERIFY(m_printer->waitForData("PRINT 1,1\r\n", 2000));
        QVERIFY2(m_printer->data().contains(line), m_printer->data().constData());
    }

    void okStoresTheRecordUnderTheDevicePath()
    {
        // Allocated on the heap because OK deletes the dialog. The QPointer turns null once it is
        // gone.
        auto *dialog = new PrinterPropertyDialog(nullptr, kPrinter);
        dialog->show();
        combo(dialog, "speedComboBox")->setCurrentText("50mm/s");
        combo(dialog, "instructionSetComboBox")->setCurrentText("TSPL 300dpi");
        combo(dialog, "paperTypeComboBox")->setCurrentIndex(2);
        // A gap with no number is stored as the previous 2, not 0.
        field(dialog, "uintLineEdit")->setText("mm");
        combo(dialog, "graphicOptionComboBox")->setCurrentIndex(1);
        QPointer<PrinterPropertyDialog> watched(dialog);
        dialog->findChild<QPushButton *>("okPushButton")->click();
        QTRY_VERIFY(!watched);
        PrinterPropertyInfo stored;
        QCOMPARE(InstructionProperty().readProperty(m_path, &stored), 0);
        QCOMPARE(stored.devicePath, m_path);
        QCOMPARE(stored.speed, 2);
        // "TSPL 300dpi" is stored as dpi 1, printerDpi 12 and instruct 0.
        QCOMPARE(stored.dpi, 1);
        QCOMPARE(stored.printerDpi, 12);
        QCOMPARE(stored.instruct, 0);
        QCOMPARE(stored.paperType, 2);
        QCOMPARE(stored.paperGap, 2);
        QCOMPARE(stored.graphicOption, 1);
        QCOMPARE(stored.printerPort, 0);

        // A second dialog for the same printer reads the record back into its controls.
        PrinterPropertyDialog again(nullptr, kPrinter);
        QCOMPARE(combo(&again, "speedComboBox")->currentText(), QString("50mm/s"));
        QCOMPARE(combo(&again, "instructionSetComboBox")->currentText(), QString("TSPL 300dpi"));
        QCOMPARE(combo(&again, "paperTypeComboBox")->currentText(), QString("Continuous"));
    }

    void cancelStoresNothing()
    {
        auto *dialog = new PrinterPropertyDialog(nullptr, kPrinter);
        combo(dialog, "densityComboBox")->setCurrentIndex(3);
        QPointer<PrinterPropertyDialog> watched(dialog);
        dialog->findChild<QPushButton *>("cancelPushButton")->click();
        QTRY_VERIFY(!watched);
        PrinterPropertyInfo stored;
        QCOMPARE(InstructionProperty().readProperty(m_path, &stored), -1);
    }

    void leavingAnEmptyGapRestoresTheLastValue()
    {
        PrinterPropertyDialog dialog(nullptr, kPrinter);
        leave(&dialog, "uintLineEdit", "7");
        QCOMPARE(field(&dialog, "uintLineEdit")->text(), QString("7mm"));
        leave(&dialog, "uintLineEdit", "");
        QCOMPARE(field(&dialog, "uintLineEdit")->text(), QString("7mm"));
    }

    // Test holds the engine's one printing guard like a job: refused while a
    // job holds it, whatever the value board says, and free again after.
    void testTakesTheOneGuard_data()
    {
        // When jobRuns is set, the guard is taken before the dialog exists. The board flag alone
        // must not block Test.
        QTest::addColumn<bool>("jobRuns");
        QTest::addColumn<bool>("boardSaysPrinting");
        QTest::newRow("a job holds the guard") << true << false;
        QTest::newRow("only the board says printing") << false << true;
        QTest::newRow("idle") << false << false;
    }
    void testTakesTheOneGuard()
    {
        QFETCH(bool, jobRuns);
        QFETCH(bool, boardSaysPrinting);
        PrintRender *engine = PrintRender::getInstance();
        if (jobRuns)
            QVERIFY(engine->tryStartPrinting());
        UsbFixture::setPrinting(boardSaysPrinting || jobRuns);
        PrinterPropertyDialog dialog(nullptr, kPrinter);
        bool shown = false;
        // Queued before the click, because the click blocks in the message box.
        if (jobRuns)
            answerNextMessage(&shown);
        dialog.findChild<QPushButton *>("testPushButton")->click();
        QCOMPARE(shown, jobRuns);
        if (jobRuns) {
            // Gives a late write time to show up before checking that nothing was sent. The job
            // still holds the guard and has to release it.
            QTest::qWait(100);
            QCOMPARE(m_printer->data(), QByteArray());
            QVERIFY(engine->isPrinting());
            engine->finishPrinting();
            return;
        }
        QVERIFY(m_printer->waitForBytes(defaultTestLabel().size(), 2000));
        QVERIFY(!engine->isPrinting());
        bool printing = true;
        // After Test the board reads false, even in the row where it was set to true.
        QVERIFY(UsbFixture::board()->getBool("printing", &printing));
        QVERIFY(!printing);
        QVERIFY(engine->tryStartPrinting());
        engine->finishPrinting();
    }

    // A connected Bluetooth printer's settings live under its address; the USB
    // layer cannot reach it, so Test sends nothing.
    void bluetoothPrinterIsKeyedByItsAddress()
    {
        // The third argument is the Bluetooth address the record is stored under. Test is clicked
        // first, and the USB printer must still get no bytes.
        auto *dialog = new PrinterPropertyDialog(nullptr, kPrinter, "11259375");
        combo(dialog, "densityComboBox")->setCurrentIndex(12);
        dialog->findChild<QPushButton *>("testPushButton")->click();
        QPointer<PrinterPropertyDialog> watched(dialog);
        dialog->findChild<QPushButton *>("okPushButton")->click();
        QTRY_VERIFY(!watched);
        PrinterPropertyInfo stored;
        QCOMPARE(InstructionProperty().readProperty("11259375", &stored), 0);
        // Density index 12 is stored as 12, under the address only.
        QCOMPARE(stored.density, 12);
        QCOMPARE(InstructionProperty().readProperty(m_path, &stored), -1);
        QTest::qWait(100);
        QCOMPARE(m_printer->data(), QByteArray());
    }

private:
    std::unique_ptr<UsbFixture> m_usb;
    std::unique_ptr<FakeUsbPrinter> m_printer;
    QString m_path;
};

TESSRA_TEST(PrinterPropertyDialogTest)
#include "PrinterPropertyDialogTest.moc"
