/*
 * Checks the PrinterManager singleton against a private CUPS server that holds six queues, and a
 * fake USB sysfs tree that keeps this machine's USB printers out. The slots run in the order they
 * are declared. They all share the singleton and its settings file, so each test starts from the
 * state the one before it left behind. initTestCase takes snapshots of one queue's options and of
 * the queue definition lines in the CUPS config. The last test compares against them to show that
 * the driver dialog changed nothing in CUPS.
 */
#include "CupsTestServer.h"
#include "InstructionProperty.h"
#include "PrinterManager.h"
#include "PrinterPropertyInfo.h"
#include "TestRegistry.h"
#include "UsbFixture.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to
// another missing file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The defaults lpadmin stored for the queues; cupsd's own state lines move.
QByteArray optionLines(const QByteArray &conf)
{
    // Each kept line gets its newline back, so two snapshots compare equal only when the same
    // lines come in the same order.
    QByteArray lines;
    for (const QByteArray &line : conf.split('\n'))
        if (line.startsWith("Option ") || line.startsWith("<Printer"))
            lines += line + '\n';
    return lines;
}

// Truncates and rewrites the settings file. A failed QVERIFY here only leaves this helper, and the
// calling test goes on.
void writeIni(const QByteArray &text)
{
    QFile file(PrinterManager::settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

class PrinterManagerTest : public QObject
{
    Q_OBJECT

private slots:
    // The empty fake sysfs is set up before the CUPS check, so it is in place even when the other
    // tests are skipped.
    void initTestCase()
    {
        // No USB printer of this machine takes part.
        m_noUsb.reset(new FakeUsbSysfs(m_usbFolder.path()));
        if (!CupsTestServer::isAvailable())
            QSKIP("cups-daemon and cups-client are needed");
        QVERIFY2(m_cups.start(), qPrintable(m_cups.errorText()));
        // The third ppd() argument is the resolution that queueResolution reads back, for example
        // 203 for HX-T1.
        QVERIFY2(m_cups.addQueue("HX-T1", CupsTestServer::ppd("Tessra", "HX-T1", 203)), qPrintable(m_cups.errorText()));
        QVERIFY(m_cups.addQueue("HX-T3", CupsTestServer::ppd("Tessra", "HX-T3", 300)));
        QVERIFY(m_cups.addQueue("HX-N1", CupsTestServer::ppd("Tessra", "HX-N1", 0)));
        // A queue with no PPD, used for the raw-queue resolution fallback.
        QVERIFY2(m_cups.addQueue("HX-Raw"), qPrintable(m_cups.errorText()));
        // The name passes the first model list, the make and model no second one.
        QVERIFY(m_cups.addQueue("HX-Office", CupsTestServer::ppd("Generic", "Office Laser", 600)));
        QVERIFY(m_cups.addQueue("Office", CupsTestServer::ppd("Generic", "Office Laser", 600)));
        // Snapshots are taken only after every queue exists, so adding queues cannot make the
        // final comparison fail.
        m_options = m_cups.queueOptions("HX-T3");
        m_printersConf = optionLines(m_cups.printersConf());
        QVERIFY(!m_options.isEmpty());
    }

    // Must run before any test that writes settings. Getting the instance must not create the
    // file.
    void noFileMeansNoPrinterAndDriverMethod()
    {
        QVERIFY(!QFile::exists(PrinterManager::settingsPath()));
        PrinterManager *manager = PrinterManager::getInstance();
        QCOMPARE(manager->getPrintMethod(), 0);
        QCOMPARE(manager->getCurrentPrinterName(), QString());
        QVERIFY(!QFile::exists(PrinterManager::settingsPath()));
    }

    // The first getPrinterList call starts a rebuild that ends with printerListChangedSignal. The
    // second call reads its result. HX-Raw, HX-Office and Office are filtered out. The list is
    // sorted so the comparison does not depend on the order queues come back in.
    void driverListKeepsSupportedModels()
    {
        PrinterManager *manager = PrinterManager::getInstance();
        QSignalSpy rebuilt(manager, &PrinterManager::printerListChangedSignal);
        manager->getPrinterList(0);
        QVERIFY(rebuilt.wait(10000));
        QStringList list = manager->getPrinterList(0);
        list.sort();
        QCOMPARE(list, QStringList({"HX-N1", "HX-T1", "HX-T3"}));
        // The rebuild chose the first accepted queue, without storing it.
        QCOMPARE(manager->getCurrentPrinterName(), QString("HX-N1"));
        QVERIFY(!QFile::exists(PrinterManager::settingsPath()));
    }

    void queueResolution_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<int>("dpi");
        QTest::newRow("203 dpi") << "HX-T1" << 203;
        QTest::newRow("300 dpi") << "HX-T3" << 300;
        // A raw queue, an unknown queue and an empty name all fall back to 203.
        QTest::newRow("raw queue without resolution") << "HX-Raw" << 203;
        QTest::newRow("no such queue") << "HX-Gone" << 203;
        QTest::newRow("no name") << "" << 203;
    }
    void queueResolution()
    {
        QFETCH(QString, queue);
        QFETCH(int, dpi);
        QCOMPARE(PrinterManager::getDriverPrinterDpi(queue), dpi);
    }

    // The signal's third argument carries the dpi of the queue. The file is removed before the
    // repeat call, so any new write would show up as a recreated file.
    void choosingAPrinterStoresAndAnnouncesIt()
    {
        PrinterManager *manager = PrinterManager::getInstance();
        QSignalSpy changed(manager, &PrinterManager::selectPrinterChangedSignal);
        manager->currentPrinterChangedSlot("HX-T3", 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(2).toInt(), 300);
        QCOMPARE(manager->getCurrentPrinterDpi(), 300);
        QSettings settings(PrinterManager::settingsPath(), QSettings::IniFormat);
        QCOMPARE(settings.value("PRINTER/printername").toString(), QString("HX-T3"));
        // The same choice again writes and announces nothing.
        QFile::remove(PrinterManager::settingsPath());
        manager->currentPrinterChangedSlot("HX-T3", 0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!QFile::exists(PrinterManager::settingsPath()));
    }

    // With method 1 the current dpi comes from the InstructionProperty record for the device path:
    // 8 with no record, 12 after a record with printerDpi 12 is written. Method 2 gives 203. The
    // record file is removed so later tests start without one.
    void commandPrinterResolution()
    {
        PrinterManager *manager = PrinterManager::getInstance();
        UsbFixture usb;
        const QString path = usb.sysfs().addDevice(0, 0x0483, 0x5720, "HX-T1");
        UsbFixture::rescan();
        manager->currentPrinterChangedSlot("HX-T1(USB)", 1);
        QCOMPARE(manager->getCurrentPrinterDpi(), 8);
        PrinterPropertyInfo info;
        info.devicePath = path;
        info.printerDpi = 12;
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        QCOMPARE(manager->getCurrentPrinterDpi(), 12);
        manager->setPrintMethod(2);
        QCOMPARE(manager->getCurrentPrinterDpi(), 203);
        QFile::remove(InstructionProperty::filePath());
    }

    // With an empty name and a USB printer present, the USB printer is taken
    // (method 1) without being stored.
    void usbPrinterIsTheFallback()
    {
        PrinterManager *manager = PrinterManager::getInstance();
        UsbFixture usb;
        usb.sysfs().addDevice(0, 0x0483, 0x5720, "HX-T1");
        UsbFixture::rescan();
        manager->currentPrinterChangedSlot(QString(), 1);
        // Read before the choice, to show that the fallback leaves the file as it was.
        const QByteArray stored = readFile(PrinterManager::settingsPath());
        QCOMPARE(manager->getCurrentPrinterName(), QString("HX-T1(USB)"));
        QCOMPARE(manager->getPrintMethod(), 1);
        QCOMPARE(readFile(PrinterManager::settingsPath()), stored);
        // The name part matches regardless of case, but the "(USB)" suffix is required.
        QVERIFY(PrinterManager::isCommandPrinterName("hx-t1(USB)"));
        QVERIFY(!PrinterManager::isCommandPrinterName("HX-T1"));
    }

    void settingsFileCases_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("method");
        // Without a [PRINTER] group the method is 0. The name is not checked, because the
        // singleton may still hold one from an earlier test.
        QTest::newRow("no group") << QByteArray("[OTHER]\nprintername=HX-T1\n") << QString() << 0;
        QTest::newRow("both keys") << QByteArray("[PRINTER]\nprintername=HX-T1\nprintmethod=1\n") << "HX-T1" << 1;
        QTest::newRow("name only") << QByteArray("[PRINTER]\nprintername=HX-T3\n") << "HX-T3" << 0;
        // An unknown method value such as 7 is loaded as it is.
        QTest::newRow("other method kept") << QByteArray("[PRINTER]\nprintername=HX-N1\nprintmethod=7\n") << "HX-N1"
                                           << 7;
    }
    void settingsFileCases()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, name);
        QFETCH(int, method);
        writeIni(ini);
        PrinterManager *manager = PrinterManager::getInstance();
        manager->loadSettings();
        QCOMPARE(manager->getPrintMethod(), method);
        if (!name.isEmpty())
            QCOMPARE(manager->getCurrentPrinterName(), name);
    }

    // Driver printing widens the page by 0.2 mm and narrows it back; kept in
    // memory per queue, never below nothing.
    void pageWidthNudgeDoesNotDrift()
    {
        PrinterManager *manager = PrinterManager::getInstance();
        // The second argument is a change in the stored adjustment. From 0, -2 clamps to 0. Then
        // +2 gives 2, and two -2 steps give 0, not -2. HX-T3 has its own entry and stays at 0.
        manager->updatePrinterProperty("HX-T1", -2, 40, 30);
        QCOMPARE(manager->pageWidthAdjustment("HX-T1"), 0);
        manager->updatePrinterProperty("HX-T1", 2, 40, 30);
        QCOMPARE(manager->pageWidthAdjustment("HX-T1"), 2);
        manager->updatePrinterProperty("HX-T1", -2, 40, 30);
        manager->updatePrinterProperty("HX-T1", -2, 40, 30);
        QCOMPARE(manager->pageWidthAdjustment("HX-T1"), 0);
        QCOMPARE(manager->pageWidthAdjustment("HX-T3"), 0);
    }

    // The driver settings are a print dialog on the session's own QPrinter of
    // the queue: CUPS keeps its defaults and no lpoptions file appears.
    void driverSettingsChangeNothingInCups()
    {
        PrinterManager *manager = PrinterManager::getInstance();
        manager->currentPrinterChangedSlot("HX-T3", 0);
        bool shown = false;
        // printerPropertySlot blocks in the dialog's event loop. This timer fires inside that
        // loop, records whether the dialog showed, and accepts it so the slot returns.
        QTimer::singleShot(200, [&shown] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QPrintDialog *>(widget)) {
                    shown = dialog->isVisible();
                    dialog->accept();
                }
        });
        manager->printerPropertySlot(0, nullptr);
        QVERIFY(shown);
        // The manager keeps a QPrinter for each queue, bound to that queue's name.
        QCOMPARE(manager->driverPrinter("HX-T3")->printerName(), QString("HX-T3"));
        QCOMPARE(m_cups.queueOptions("HX-T3"), m_options);
        QCOMPARE(optionLines(m_cups.printersConf()), m_printersConf);
        QVERIFY(!QFile::exists(QDir::homePath() + "/.cups/lpoptions"));
    }

private:
    QTemporaryDir m_usbFolder;
    // Kept for the whole run so the fake empty USB tree stays in place for every test.
    std::unique_ptr<FakeUsbSysfs> m_noUsb;
    CupsTestServer m_cups;
    QByteArray m_options;
    QByteArray m_printersConf;
};

TESSRA_TEST(PrinterManagerTest)
#include "PrinterManagerTest.moc"
