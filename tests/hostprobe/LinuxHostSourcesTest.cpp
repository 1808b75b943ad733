/*
 * Drives LinuxHostSources against a fake sysfs tree in a temporary directory, reached through the
 * TESSRA_SYSFS_ROOT variable that init sets before each test function and cleanup removes
 * afterwards. makeTree writes one folder per interface under class/net, holding ifindex, type and
 * address files, plus phy80211 and device folders where the flags ask for them. The static helpers
 * kindOf and parseAddress are checked directly. The last test unsets the variable and checks that
 * the real machine answers every source.
 */
#include "LinuxHostSources.h"
#include "HostProbeService.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct FakeInterface
{
    const char *name;
    // Written to the ifindex file; the adapters come back sorted by this number.
    int ifindex;
    // Written to the type file and mapped to a kind by kindOf.
    int type;
    const char *address;
    // Creates a phy80211 folder, which marks the interface as wireless.
    bool wireless;
    // Creates a device folder, which makes the adapter report hasDevice.
    bool hasDevice;
};

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A newline is appended, as in sysfs files, so the reader has to cope with it.
    file.write(text + "\n");
}

} // namespace

// The Linux sources over a sysfs tree of plain files, and on this machine.
class LinuxHostSourcesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    void makeTree(const QList<FakeInterface> &interfaces)
    {
        // Removes the tree of an earlier test, since m_root lives as long as the test object.
        QDir(m_root.filePath("class")).removeRecursively();
        QVERIFY(QDir().mkpath(m_root.filePath("class/net")));
        for (const FakeInterface &entry : interfaces) {
            const QString folder = m_root.filePath(QString("class/net/") + entry.name);
            QVERIFY(QDir().mkpath(folder));
            writeText(folder + "/ifindex", QByteArray::number(entry.ifindex));
            writeText(folder + "/type", QByteArray::number(entry.type));
            writeText(folder + "/address", entry.address);
            if (entry.wireless)
                QVERIFY(QDir().mkpath(folder + "/phy80211"));
            if (entry.hasDevice)
                QVERIFY(QDir().mkpath(folder + "/device"));
        }
    }

    static QByteArray chosenAddress()
    {
        HostProbeService service(std::make_unique<LinuxHostSources>());
        service.init(nullptr);
        return service.getMacAddress();
    }

private slots:
    // QtTest calls init before and cleanup after each test function, so every test reads the
    // temporary tree unless it changes the variable itself.
    void init() { qputenv("TESSRA_SYSFS_ROOT", m_root.path().toUtf8()); }
    void cleanup() { qunsetenv("TESSRA_SYSFS_ROOT"); }

    void adaptersAreListedInIndexOrderWithTheirKinds()
    {
        // Entries are written out of index order to show that the list follows ifindex: lo 1, ifb0
        // 2, eth0 3, wlan0 4, ppp0 5.
        makeTree({{"wlan0", 4, 1, "a4:5e:60:e1:02:9f", true, true},
                  {"lo", 1, 772, "00:00:00:00:00:00", false, false},
                  {"eth0", 3, 1, "02:fc:00:00:00:01", false, true},
                  {"ifb0", 2, 1, "86:cc:48:58:06:b8", false, false},
                  {"ppp0", 5, 512, "", false, false}});
        std::vector<NetworkAdapter> adapters;
        QVERIFY(LinuxHostSources().adapters(&adapters));
        QCOMPARE(int(adapters.size()), 5);
        const QStringList names = {"lo", "ifb0", "eth0", "wlan0", "ppp0"};
        const QList<AdapterKind> kinds = {AdapterKind::Loopback, AdapterKind::Ethernet, AdapterKind::Ethernet,
                                          AdapterKind::Wireless, AdapterKind::Ppp};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(QString::fromStdString(adapters[size_t(i)].name), names[i]);
            QCOMPARE(adapters[size_t(i)].kind, kinds[i]);
        }
        QVERIFY(adapters[2].hasDevice);
        // ifb0 has no device folder.
        QVERIFY(!adapters[1].hasDevice);
        QCOMPARE(adapters[2].address, (std::vector<unsigned char>{0x02, 0xfc, 0, 0, 0, 0x01}));
        // eth0 wins over ifb0, which comes before it, because eth0 has a device, and wins over
        // wlan0 because it comes first among adapters with one.
        QCOMPARE(chosenAddress(), QByteArray("02-fc-00-00-00-01"));
    }

    void wirelessOnlyMachineAnswersItsWirelessAdapter()
    {
        makeTree({{"lo", 1, 772, "00:00:00:00:00:00", false, false},
                  {"wlp2s0", 2, 1, "a4:5e:60:e1:02:9f", true, true}});
        QCOMPARE(chosenAddress(), QByteArray("a4-5e-60-e1-02-9f"));
    }

    void machineWithoutAdaptersAnswersNoAddress()
    {
        makeTree({{"lo", 1, 772, "00:00:00:00:00:00", false, false}});
        // A loopback never qualifies, so no address is chosen.
        QCOMPARE(chosenAddress(), QByteArray());
        // Points the variable at a folder that does not exist.
        qputenv("TESSRA_SYSFS_ROOT", m_root.filePath("missing").toUtf8());
        std::vector<NetworkAdapter> adapters;
        QVERIFY(!LinuxHostSources().adapters(&adapters)); // a test tree never falls back to the real machine
        // The service over the missing tree also chooses no address.
        QCOMPARE(chosenAddress(), QByteArray());
    }

    void hardwareTypesMapToAdapterKinds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<int>("kind");
        QTest::newRow("ethernet") << 1 << false << int(AdapterKind::Ethernet);
        // A phy80211 folder turns type 1 into Wireless.
        QTest::newRow("wireless ethernet") << 1 << true << int(AdapterKind::Wireless);
        QTest::newRow("loopback") << 772 << false << int(AdapterKind::Loopback);
        QTest::newRow("ppp") << 512 << false << int(AdapterKind::Ppp);
        QTest::newRow("token ring") << 800 << false << int(AdapterKind::TokenRing);
        QTest::newRow("fddi") << 774 << false << int(AdapterKind::Fddi);
        QTest::newRow("slip") << 256 << false << int(AdapterKind::Slip);
        QTest::newRow("tunnel") << 65534 << false << int(AdapterKind::Other);
        // The wireless flag does not change the kind of a tunnel.
        QTest::newRow("wireless flag on a tunnel") << 65534 << true << int(AdapterKind::Other);
    }

    void hardwareTypesMapToAdapterKinds()
    {
        QFETCH(int, type);
        QFETCH(bool, wireless);
        QFETCH(int, kind);
        QCOMPARE(int(LinuxHostSources::kindOf(type, wireless)), kind);
    }

    void addressTextIsParsedStrictly_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("six bytes") << QByteArray("02:fc:00:00:00:01") << 6;
        // Upper-case hex digits are accepted.
        QTest::newRow("upper case") << QByteArray("A4:5E:60:E1:02:9F") << 6;
        // The length is not fixed at six: this 20-byte address parses.
        QTest::newRow("long address")
            << QByteArray("80:00:02:08:fe:80:00:00:00:00:00:00:00:02:c9:03:00:0a:8b:31") << 20;
        QTest::newRow("empty") << QByteArray("") << 0;
        // Each byte needs exactly two digits, and any bad part gives an empty result rather than a
        // partial one.
        QTest::newRow("single digits") << QByteArray("2:fc:0:0:0:1") << 0;
        QTest::newRow("not hex") << QByteArray("zz:00") << 0;
        // A trailing colon rejects the whole text.
        QTest::newRow("trailing colon") << QByteArray("02:fc:") << 0;
    }

    void addressTextIsParsedStrictly()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, bytes);
        QCOMPARE(int(LinuxHostSources::parseAddress(text.toStdString()).size()), bytes);
    }

    void thisMachineAnswersEverySource()
    {
        // Unsets the variable init just set, so the real sysfs and system calls are read.
        qunsetenv("TESSRA_SYSFS_ROOT");
        LinuxHostSources sources;
        KernelVersion kernel;
        int error = 0;
        QVERIFY(sources.kernel(&kernel, &error));
        QCOMPARE(QByteArray::fromStdString(kernel.name), QByteArray("Linux"));
        CpuRegisters leaf1;
        QVERIFY(sources.cpuid(1, &leaf1));
        std::uint32_t serial = 0;
        QVERIFY(sources.volumeSerial(&serial));
        std::vector<NetworkAdapter> interfaces;
        // adaptersFromInterfaces is a second way of listing adapters; on this machine it must
        // include a loopback.
        QVERIFY(LinuxHostSources::adaptersFromInterfaces(&interfaces));
        QVERIFY(std::any_of(interfaces.begin(), interfaces.end(),
                            [](const NetworkAdapter &entry) { return entry.kind == AdapterKind::Loopback; }));

        // Built with the default constructor, so no fake sources are given.
        HostProbeService service;
        QVERIFY(service.init(nullptr));
        QCOMPARE(QByteArray(service.getSystemType()), QByteArray("Linux"));
        // The version has three numbers and always ends in .0.
        QVERIFY(QRegularExpression(R"(\A\d+\.\d+\.\d+\.0\z)").match(service.getOsVersion()).hasMatch());
        QVERIFY(QRegularExpression(R"(\A[0-9a-f]{5}\z)").match(service.getCpuId()).hasMatch());
        QVERIFY(QRegularExpression(R"(\A[0-9a-f]{16}\z)").match(service.getDiskId()).hasMatch());
        QVERIFY(QRegularExpression(R"(\A[0-9a-f]{16}\z)").match(service.getDeviceId()).hasMatch());
    }
};

TESSRA_TEST(LinuxHostSourcesTest)
#include "LinuxHostSourcesTest.moc"
