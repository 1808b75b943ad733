/*
 * Tests the Bluetooth printer bridge: BluetoothService owns a BluetoothLink (a socket pair here)
 * and a CBlueTooth transport, and reports through plain C callbacks. Discovery and pairing run
 * against BluezMock on a private bus, and the tests check which devices are reported, how the scan
 * ends, and what the pairing agent answered. Link tests cover connect states, sending across a
 * small buffer, failures midway, and picture files sent as a single BITMAP command. Every callback
 * records into one mutex-guarded Events object, and the waits poll it while running the event
 * loop, which the mock's agent lookup needs.
 */
#include "BluetoothAddress.h"
#include "BluetoothService.h"
#include "BluezMock.h"
#include "CBlueTooth.h"
#include "TestLinks.h"
#include "TestRegistry.h"

#include <QDBusArgument>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QFile>
#include <QtTest>
#include <dlfcn.h>
#include <poll.h>
#include <mutex>
#include <thread>

namespace {

// The plain C callbacks record into one place the test reads.
struct Events
{
    // One discover callback. found is 1 for a device and 0 for the scan's end. low and high are
    // the address halves.
    struct Found
    {
        QString name;
        unsigned low, high;
        int found;
    };
    // Guards found and states, which the callbacks fill while the test reads them. Every member
    // function and direct access locks it.
    std::mutex mutex;
    QVector<Found> found;
    QVector<int> states;

    // Called at the start of each test, because one Events instance serves every test class in the
    // binary.
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        found.clear();
        states.clear();
    }
    int ends()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Counts the found == 0 records, meaning how many scans have ended.
        return int(std::count_if(found.begin(), found.end(), [](const Found &f) { return f.found == 0; }));
    }
    QStringList names()
    {
        std::lock_guard<std::mutex> lock(mutex);
        QStringList list;
        for (const Found &f : found)
            if (f.found == 1)
                list << f.name;
        return list;
    }
    QVector<int> stateList()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return states;
    }
};

// A function-local static, built on first use and shared by all the test classes here.
Events &events()
{
    static Events instance;
    return instance;
}

void onDiscover(const char *name, unsigned low, unsigned high, int found)
{
    std::lock_guard<std::mutex> lock(events().mutex);
    // A null name is stored as an empty QString so the record is still kept.
    events().found.push_back({name ? QString::fromUtf8(name) : QString(), low, high, found});
}

// Keeps only the state and drops the address halves. The states vector preserves the order of the
// calls.
void onState(unsigned, unsigned, int state)
{
    std::lock_guard<std::mutex> lock(events().mutex);
    events().states.push_back(state);
}

// Short enough to keep the scan tests fast. aScanWithoutARadioEndsAtOnce checks that an end
// arrives sooner than this.
constexpr int kDiscoveryMs = 700;

// The service takes ownership of link. Callers keep the raw pointer only to reach the peer end or
// the link's counters.
std::unique_ptr<BluetoothService> makeService(BluetoothLink *link)
{
    auto service = std::make_unique<BluetoothService>(std::unique_ptr<BluetoothLink>(link));
    service->transport()->setDiscoveryMilliseconds(kDiscoveryMs);
    service->setDiscoverCallback(&onDiscover);
    service->setConnectStateCallback(&onState);
    return service;
}

// Polls every 10 ms until at least ends scan ends have been recorded, or the timeout passes. It
// returns whether the count was reached.
bool waitForEnd(int ends = 1, int timeoutMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    // Waiting runs the event loop: the mock's agent lookup also asks the test's
    // own bus connection, which answers only from the event loop.
    while (events().ends() < ends && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return events().ends() >= ends;
}

// Same polling as waitForEnd, but for the number of connect state callbacks.
bool waitForStates(int count, int timeoutMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (events().stateList().size() < count && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return events().stateList().size() >= count;
}

// A synchronous connect from another thread, the test's event loop running.
int connectByName(BluetoothService &service, const char *name)
{
    // -2 means the call has not returned yet. The connect itself returns 0 or -1 in these tests.
    std::atomic<int> result{-2};
    std::thread caller([&] { result = service.connectBluetoothByName(name); });
    QElapsedTimer clock;
    clock.start();
    while (result == -2 && clock.elapsed() < 30000)
        QTest::qWait(10);
    // If the 30 s wait passes, join still blocks until the call returns.
    caller.join();
    return result;
}

// Truncates the file, so only this one key stays in the [bluetooth] section.
void writeOption(const QString &key, const QString &value)
{
    // The library's settings file: the user's option file of this program.
    const QString folder = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QCoreApplication::applicationName());
    QDir().mkpath(folder);
    QFile file(folder + "/option.ini");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QString("[bluetooth]\n%1=%2\n").arg(key, value).toUtf8());
}

QByteArray bitmapCommand(const char *header, const char *rasterHex)
{
    // Header, then the raw raster bytes decoded from hex, then CRLF. For example, ("BITMAP
    // 0,0,1,1,1,", "FF") gives the header followed by one 0xFF byte and "\r\n".
    return QByteArray(header) + QByteArray::fromHex(rasterHex) + "\r\n";
}

} // namespace

class BlueBridgeDiscoveryTest : public QObject
{
    Q_OBJECT

private:
    // A fresh mock per test: created in init and destroyed in cleanup.
    std::unique_ptr<BluezMock> m_mock;

private slots:
    void init()
    {
        events().clear();
        m_mock = std::make_unique<BluezMock>();
        // Without a working mock, the test is skipped rather than failed.
        if (!m_mock->start())
            QSKIP(qPrintable("no BlueZ mock: " + m_mock->error()));
    }

    void cleanup() { m_mock.reset(); }

    void aScanReportsOnlyPrintersAndEndsOnce()
    {
        QVERIFY(!m_mock->addAdapter("hci0", "my-computer").isEmpty());
        m_mock->addDevice("hci0", "AA:BB:CC:DD:EE:01", "Hx 300");
        m_mock->addDevice("hci0", "AA:BB:CC:DD:EE:02", "Hx 300");
        m_mock->addDevice("hci0", "11:22:33:44:55:66", "Phone");
        auto service = makeService(new SocketPairLink);
        // Only one scan runs at a time. While the first is running, both a second
        // scanNearBluetooth and wsaScanNearBluetooth return -1.
        QCOMPARE(service->scanNearBluetooth(), 0);
        QCOMPARE(service->scanNearBluetooth(), -1);
        QCOMPARE(service->wsaScanNearBluetooth(), -1);
        // A printer that turns up while the scan discovers is reported too.
        QThread::msleep(100);
        // Added 100 ms into a 700 ms discovery, so it appears while the scan is still running.
        m_mock->addDevice("hci0", "AA:BB:CC:DD:EE:03", "Hx 500");
        QVERIFY(waitForEnd());
        // Gives any late callback time to arrive, so ends() == 1 proves the scan ended only once.
        QThread::msleep(50);
        QCOMPARE(events().names(), QStringList({"Hx 300", "Hx 300", "Hx 500"}));
        QCOMPARE(events().ends(), 1);
        {
            std::lock_guard<std::mutex> lock(events().mutex);
            QCOMPARE(events().found.last().found, 0);
            // AA:BB:CC:DD:EE:01 splits into high 0xAABB (the first two bytes) and low 0xCCDDEE01
            // (the last four).
            QCOMPARE(events().found[0].low, 0xCCDDEE01u);
            QCOMPARE(events().found[0].high, 0xAABBu);
            QCOMPARE(events().found[1].low, 0xCCDDEE02u);
        }
        CBlueTooth &transport = *service->transport();
        // Name lookup is exact and case-sensitive over the whole name, and returns the first
        // match's position. Both devices are named "Hx 300", so the result is 0. The phone is not
        // in the list, so its address gives -1.
        QCOMPARE(transport.FindDeviceByName("Hx 300"), 0);
        QCOMPARE(transport.FindDeviceByName("hx 300"), -1);
        QCOMPARE(transport.FindDeviceByName("Hx 30"), -1);
        QCOMPARE(transport.FindDeviceByAddress(0xCCDDEE02u, 0xAABBu), 1);
        QCOMPARE(transport.FindDeviceByAddress(0x33445566u, 0x1122u), -1);

        const QString log = m_mock->log();
        // The scan uses the discovery calls but never writes the adapter's Discoverable, Pairable
        // or Powered properties.
        QVERIFY(log.contains("StartDiscovery"));
        QVERIFY(log.contains("StopDiscovery"));
        QVERIFY(log.contains("SetDiscoveryFilter"));
        for (const char *property : {"Discoverable", "Pairable", "Powered"})
            QVERIFY2(!log.contains(QString("Adapter1.%1").arg(property)), qPrintable(log));

        // Once the scan has ended a new one may start.
        int started = -1;
        // Retries up to 500 times, 10 ms apart, until wsaScanNearBluetooth accepts a new scan
        // after the first one's end.
        for (int tries = 0; tries < 500 && started != 0; ++tries) {
            started = service->wsaScanNearBluetooth();
            QThread::msleep(started == 0 ? 0 : 10);
        }
        QCOMPARE(started, 0);
        QVERIFY(waitForEnd(2));
    }

    // Many printers announce themselves nameless; the name follows in a
    // property change, and the scan must still report them.
    void aPrinterNamedAfterItAppearedIsReported()
    {
        QVERIFY(!m_mock->addAdapter("hci0", "my-computer").isEmpty());
        // Starts nameless, and gets its name only after the scan is running.
        const QString early = m_mock->addDevice("hci0", "AA:BB:CC:DD:EE:01", "");
        QVERIFY(!early.isEmpty());
        auto service = makeService(new SocketPairLink);
        QCOMPARE(service->scanNearBluetooth(), 0);
        QThread::msleep(100);
        const QString late = m_mock->addDevice("hci0", "AA:BB:CC:DD:EE:02", "AA-BB-CC-DD-EE-02");
        QVERIFY(!late.isEmpty());
        QThread::msleep(50);
        QVERIFY2(m_mock->renameDevice(late, "Hx 700"), qPrintable(m_mock->error()));
        QVERIFY2(m_mock->renameDevice(early, "Hx 300"), qPrintable(m_mock->error()));
        // A device that is named something else stays out.
        const QString phone = m_mock->addDevice("hci0", "11:22:33:44:55:66", "");
        QVERIFY(m_mock->renameDevice(phone, "Phone"));
        QVERIFY(waitForEnd());
        QThread::msleep(50);
        // Reports follow the order of renaming, not of adding. "Hx 700" was named first, so it
        // comes first even though its device was added second, as the low halves confirm.
        QCOMPARE(events().names(), QStringList({"Hx 700", "Hx 300"}));
        {
            std::lock_guard<std::mutex> lock(events().mutex);
            QCOMPARE(events().found[0].low, 0xCCDDEE02u);
            QCOMPARE(events().found[1].low, 0xCCDDEE01u);
        }
        // The transport's device list keeps the same order as the reports.
        QCOMPARE(service->transport()->FindDeviceByName("Hx 700"), 0);
    }

    void longNamesAreCutToSixtyThreeCharactersWhole()
    {
        m_mock->addAdapter("hci0", "my-computer");
        // Both names are 70 characters. Each é takes two UTF-8 bytes, yet both are cut to 63
        // characters, so the limit counts characters, not bytes.
        const QString ascii = "Hx" + QString(68, 'a');
        const QString accented = "Hx" + QString(68, QChar(0xE9));
        m_mock->addDevice("hci0", "AA:BB:CC:DD:EE:01", ascii);
        m_mock->addDevice("hci0", "AA:BB:CC:DD:EE:02", accented);
        auto service = makeService(new SocketPairLink);
        QCOMPARE(service->wsaScanNearBluetooth(), 0);
        QVERIFY(waitForEnd());
        QCOMPARE(events().names(), QStringList({ascii.left(63), accented.left(63)}));
    }

    // No adapter is added to the mock, and the scan still ends, with no devices, before
    // kDiscoveryMs.
    void aScanWithoutARadioEndsAtOnce()
    {
        auto service = makeService(new SocketPairLink);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(service->scanNearBluetooth(), 0);
        QVERIFY(waitForEnd());
        QVERIFY(clock.elapsed() < kDiscoveryMs);
        QVERIFY(events().names().isEmpty());
    }
};

class BlueBridgeNoBusTest : public QObject
{
    Q_OBJECT

private slots:
    void aScanWithoutABusStillEnds()
    {
        events().clear();
        QTemporaryDir dir;
        const QByteArray previous = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        // Points the system bus at a socket path that does not exist inside an empty temporary
        // folder, so no bus can be reached.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath("none")));
        {
            auto service = makeService(new SocketPairLink);
            QCOMPARE(service->scanNearBluetooth(), 0);
            QVERIFY(waitForEnd());
            // With no bus, authentication reports 0. A device already paired reports 1 (see
            // aPinThatIsNotFourDigitsFallsBackToTheDefault).
            QCOMPARE(service->transport()->RequestAuthenticateDevice(0), 0);
        }
        // Restored only after the service's scope has closed, so the service never sees the real
        // bus address.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", previous);
    }
};

class BlueBridgePairingTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BluezMock> m_mock;

private slots:
    void init()
    {
        events().clear();
        m_mock = std::make_unique<BluezMock>();
        if (!m_mock->start(BLUEZ_PAIRING_TEMPLATE))
            QSKIP(qPrintable("no BlueZ mock: " + m_mock->error()));
        m_mock->addAdapter("hci0", "my-computer");
        m_mock->addDevice("hci0", "AA:BB:CC:DD:EE:01", "Hx 300");
        // The mock's device expects PIN 1234. A test that changes the option PIN expects the
        // connect to fail unless the two match.
        m_mock->callMock("SetDevicePin", {"AA:BB:CC:DD:EE:01", "1234"});
    }

    void cleanup() { m_mock.reset(); }

    void theAgentGivesOurPinToThePickedDeviceAndRefusesOthers()
    {
        writeOption("pin", "1234");
        auto *link = new SocketPairLink;
        auto service = makeService(link);
        QCOMPARE(service->wsaScanNearBluetooth(), 0);
        QVERIFY(waitForEnd());
        // An asynchronous connect returns 0 at once. Its outcome arrives as states: 1 then 0 here,
        // and 1 then 2 when it fails.
        QCOMPARE(service->connectBluetooth(0xCCDDEE01u, 0xAABBu, false), 0);
        QVERIFY(waitForStates(2));
        QCOMPARE(events().stateList(), QVector<int>({1, 0}));
        QVERIFY(!service->isDisconnected(0, 0));
        // The link is opened with the halves joined: high 0xAABB above low 0xCCDDEE01.
        QCOMPARE(link->lastAddress(), std::uint64_t(0xAABBCCDDEE01ull));

        const QVariantList answers = m_mock->callMock("GetAgentAnswers", {});
        QVERIFY(!answers.isEmpty());
        const QDBusArgument argument = answers.first().value<QDBusArgument>();
        QMap<QString, QString> byPath;
        // The mock returns an array of (path, answer) structures, and these are read into a map
        // keyed by device path.
        argument.beginArray();
        while (!argument.atEnd()) {
            QString path, answer;
            argument.beginStructure();
            argument >> path >> answer;
            argument.endStructure();
            byPath.insert(path, answer);
        }
        argument.endArray();
        QCOMPARE(byPath.value("/org/bluez/hci0/dev_AA_BB_CC_DD_EE_01"), QString("pin:1234"));
        // The agent answers only the device being paired. A request for any other device is
        // rejected.
        QCOMPARE(byPath.value("/org/bluez/hci0/dev_00_11_22_33_44_55"), QString("error:org.bluez.Error.Rejected"));
        // The agent is there only around our own Pair call.
        QVERIFY(m_mock->log().contains("UnregisterAgent"));
        QVERIFY(!m_mock->log().contains("RequestDefaultAgent"));
    }

    void aFailedPairingIsAFailedConnect()
    {
        // 9999 does not match the device's 1234, so pairing fails.
        writeOption("pin", "9999");
        auto *link = new SocketPairLink;
        auto service = makeService(link);
        QCOMPARE(service->wsaScanNearBluetooth(), 0);
        QVERIFY(waitForEnd());
        QCOMPARE(service->connectBluetooth(0xCCDDEE01u, 0xAABBu, false), 0);
        QVERIFY(waitForStates(2));
        QCOMPARE(events().stateList(), QVector<int>({1, 2}));
        QVERIFY(service->isDisconnected(0, 0));
        // Failed pairing means the link is never opened, and a later synchronous connect by name
        // returns -1 as well.
        QCOMPARE(link->opens(), 0);
        QCOMPARE(connectByName(*service, "Hx 300"), -1);
    }

    void aPinThatIsNotFourDigitsFallsBackToTheDefault()
    {
        writeOption("pin", "12a4");
        // "12a4" is not four digits. The connect below succeeds only because the fallback PIN
        // matches the device's 0000.
        m_mock->callMock("SetDevicePin", {"AA:BB:CC:DD:EE:01", "0000"});
        auto service = makeService(new SocketPairLink);
        QCOMPARE(service->wsaScanNearBluetooth(), 0);
        QVERIFY(waitForEnd());
        QCOMPARE(connectByName(*service, "Hx 300"), 0);
        // Paired now: a second pairing is not asked for.
        service->disconnectBluetooth(0, 0);
        QCOMPARE(service->transport()->RequestAuthenticateDevice(0), 1);
    }
};

class BlueBridgeLinkTest : public QObject
{
    Q_OBJECT

private slots:
    // These tests use no mock, only the socket-pair link, so only the events are cleared.
    void init() { events().clear(); }

    void connectionStatesFollowTheLink()
    {
        auto *link = new SocketPairLink;
        auto service = makeService(link);
        QVERIFY(service->isDisconnected(0, 0));
        // Sending before a connect, and after a disconnect, fails with -1.
        QCOMPARE(service->sendData("x", 1), -1);
        QCOMPARE(service->connectBluetooth(1, 2, true), 0);
        QVERIFY(!service->isDisconnected(0, 0));
        QCOMPARE(service->sendData("abc", 3), 3);
        QCOMPARE(readAll(link->peer(), 3, 16, 0), QByteArray("abc"));
        QCOMPARE(service->disconnectBluetooth(0, 0), 0);
        QVERIFY(service->isDisconnected(0, 0));
        QCOMPARE(service->sendData("x", 1), -1);
    }

    void aLinkThatCannotOpenFails()
    {
        // The link's open fails. The synchronous connect returns -1, while the asynchronous one
        // returns 0 and reports states 1 then 2.
        auto service = makeService(new SocketPairLink(true));
        QCOMPARE(service->connectBluetooth(1, 2, true), -1);
        QVERIFY(service->isDisconnected(0, 0));
        QCOMPARE(service->connectBluetooth(1, 2, false), 0);
        QVERIFY(waitForStates(2));
        QCOMPARE(events().stateList(), QVector<int>({1, 2}));
    }

    void aSlowPeerWithASmallBufferGetsEveryByte()
    {
        auto *link = new SocketPairLink(false, 4096);
        auto service = makeService(link);
        QCOMPARE(service->connectBluetooth(1, 2, true), 0);
        // 1 MiB whose bytes depend on their position. The (i >> 9) term changes the pattern every
        // 512 bytes, so a lost, repeated or reordered chunk shows up in the final comparison.
        QByteArray data(1 << 20, '\0');
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i * 31 + (i >> 9));
        QByteArray received;
        std::thread printer([&] { received = readAll(link->peer(), data.size(), 8192, 1); });
        // The sender must carry on through partial writes until the whole 1 MiB is delivered, and
        // return the full size.
        QCOMPARE(service->sendData(data.constData(), data.size()), data.size());
        printer.join();
        QCOMPARE(received.size(), data.size());
        QVERIFY(received == data);
    }

    void aPeerThatClosesMidSendFails()
    {
        auto *link = new SocketPairLink(false, 4096);
        auto service = makeService(link);
        QCOMPARE(service->connectBluetooth(1, 2, true), 0);
        std::thread printer([&] {
            // The peer takes only part of the data, then closes. The send that is still running
            // must fail with -1.
            readAll(link->peer(), 20000, 4096, 0);
            link->closePeer();
        });
        const QByteArray data(1 << 20, 'x');
        QCOMPARE(service->sendData(data.constData(), data.size()), -1);
        printer.join();
    }

    void aDisconnectDuringASendEndsItWithoutTouchingAClosedDescriptor()
    {
        auto *link = new SocketPairLink(false, 4096);
        auto service = makeService(link);
        QCOMPARE(service->connectBluetooth(1, 2, true), 0);
        // Nobody reads: the send waits until the disconnect ends it.
        int result = 0;
        const QByteArray data(1 << 20, 'x');
        std::thread sender([&] { result = service->sendData(data.constData(), data.size()); });
        QThread::msleep(100);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(service->disconnectBluetooth(0, 0), 0);
        sender.join();
        QCOMPARE(result, -1);
        // The disconnect must end the blocked send well within 5 s.
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(service->isDisconnected(0, 0));
    }

    void pictureFilesGoOutAsOneBitmapCommand_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QByteArray>("expected");
        // White pixels become 1 bits and black pixels 0 bits. Each 16-pixel row is white then
        // black, so it packs into FF 00: two bytes wide and two rows high.
        QImage halves(16, 2, QImage::Format_RGB32);
        halves.fill(Qt::white);
        for (int y = 0; y < 2; ++y)
            for (int x = 8; x < 16; ++x)
                halves.setPixel(x, y, qRgb(0, 0, 0));
        // 17 pixels need 3 bytes per row. The 17th black pixel is bit 0 of the last byte, and the
        // 7 padding bits are 1, so the last byte is 0x7F.
        QImage black17(17, 1, QImage::Format_RGB32);
        black17.fill(Qt::black);
        // Fully transparent pixels print as white, giving FF.
        QImage clear(8, 1, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QTest::newRow("16 x 2 at 10, 20") << halves << "PNG" << QPointF(10, 20)
                                          << bitmapCommand("BITMAP 10,20,2,2,1,", "FF00FF00");
        QTest::newRow("17 x 1 black") << black17 << "PNG" << QPointF(0, 0)
                                      << bitmapCommand("BITMAP 0,0,3,1,1,", "00007F");
        QTest::newRow("transparent 8 x 1") << clear << "PNG" << QPointF(0, 0)
                                           << bitmapCommand("BITMAP 0,0,1,1,1,", "FF");
        // A 1-bit BMP of the same picture gives the same command as the PNG.
        QTest::newRow("16 x 2 as a 1-bit BMP")
            << halves.convertToFormat(QImage::Format_Mono) << "BMP" << QPointF(10, 20)
            << bitmapCommand("BITMAP 10,20,2,2,1,", "FF00FF00");
    }

    void pictureFilesGoOutAsOneBitmapCommand()
    {
        QFETCH(QImage, picture);
        QFETCH(QString, format);
        QFETCH(QPointF, at);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("picture." + format.toLower());
        QVERIFY(picture.save(path, qPrintable(format)));
        auto *link = new SocketPairLink;
        auto service = makeService(link);
        QCOMPARE(service->connectBluetooth(1, 2, true), 0);
        QCOMPARE(service->printImageFile(QFile::encodeName(path).constData(), float(at.x()), float(at.y()), 0), 0);
        // The whole picture must arrive as this single command, with nothing before or after it.
        QCOMPARE(readAll(link->peer(), expected.size(), 256, 0), expected);
    }

    void aFileThatIsNoPictureSendsNothing()
    {
        QTemporaryDir dir;
        QFile text(dir.filePath("words.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture here\n");
        text.close();
        auto *link = new SocketPairLink;
        auto service = makeService(link);
        QCOMPARE(service->connectBluetooth(1, 2, true), 0);
        // A file that does not load as a picture, and a null path, both return -1 and send
        // nothing.
        QCOMPARE(service->printImageFile(QFile::encodeName(text.fileName()).constData(), 0, 0, 0), -1);
        QCOMPARE(service->printImageFile(nullptr, 0, 0, 0), -1);
        service->disconnectBluetooth(0, 0);
        // Nothing arrived: the printer's end reads the close at once.
        char byte;
        // After the disconnect the peer reads end-of-file at once, proving no bytes were written.
        QCOMPARE(::read(link->peer(), &byte, 1), ssize_t(0));
        // Without a connection a picture fails too.
        QImage white(8, 1, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(white.save(dir.filePath("white.png")));
        // A valid picture still returns -1 once the link is closed.
        QCOMPARE(service->printImageFile(QFile::encodeName(dir.filePath("white.png")).constData(), 0, 0, 0), -1);
    }

    void addressesSplitLowHalfFirst()
    {
        // Parsing builds a 48-bit value with the first byte highest. low() takes the lower 32 bits
        // and high() the upper 16.
        const std::uint64_t address = BluetoothAddress::parse("AA:BB:CC:DD:EE:FF");
        QCOMPARE(address, std::uint64_t(0xAABBCCDDEEFFull));
        QCOMPARE(BluetoothAddress::low(address), 0xCCDDEEFFu);
        QCOMPARE(BluetoothAddress::high(address), 0xAABBu);
        QCOMPARE(BluetoothAddress::join(0xCCDDEEFFu, 0xAABBu), address);
        QCOMPARE(BluetoothAddress::format(address), std::string("AA:BB:CC:DD:EE:FF"));
        // A text with fewer or more than six parts parses to 0.
        QCOMPARE(BluetoothAddress::parse("AA:BB:CC:DD:EE"), std::uint64_t(0));
        QCOMPARE(BluetoothAddress::parse("AA:BB:CC:DD:EE:FF:00"), std::uint64_t(0));
    }

    void theLibraryHandsOutOneServiceObject()
    {
        const QByteArray path = QFile::encodeName(QStringLiteral(TESSRA_BIN_DIR "/libBlueBridge.so"));
        // Loads the built library directly, the way an outside program would, and resolves its two
        // exported C functions.
        void *library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        using Getter = int (*)(IBluetoothService **);
        using Releaser = int (*)(IBluetoothService *);
        auto get = reinterpret_cast<Getter>(dlsym(library, "getBluetoothService"));
        auto release = reinterpret_cast<Releaser>(dlsym(library, "releaseBluetoothService"));
        QVERIFY(get && release);
        IBluetoothService *first = nullptr;
        IBluetoothService *second = nullptr;
        QCOMPARE(get(&first), 0);
        QCOMPARE(get(&second), 0);
        // Every get returns the same object. A null out-pointer, and releasing null, both return
        // -1.
        QVERIFY(first && first == second);
        QCOMPARE(get(nullptr), -1);
        QVERIFY(first->isDisconnected(0, 0));
        QCOMPARE(first->sendData("x", 1), -1);
        QCOMPARE(release(first), 0);
        QCOMPARE(release(nullptr), -1);
        dlclose(library);
    }
};

TESSRA_TEST(BlueBridgeLinkTest)
TESSRA_TEST(BlueBridgeNoBusTest)
TESSRA_TEST(BlueBridgeDiscoveryTest)
TESSRA_TEST(BlueBridgePairingTest)
#include "BlueBridgeTest.moc"
