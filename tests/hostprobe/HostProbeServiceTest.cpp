/*
 * Checks HostProbeService over FakeHostSources: the probe helper shapes a fake machine, hands it
 * to the service and calls init, and the getters then return text built from what init gathered.
 * The tests cover adapter choice and address text, the five-character processor and volume serial
 * texts, the hashed disk and device ids, kernel version and system type, the init/uninit lifecycle
 * and the per-thread digest answer. MachineIdentity's static helpers are called directly for cases
 * the service would hide. The last test loads the built library and checks its C entry points.
 */
#include "HostProbeService.h"
#include "DynamicLibrary.h"
#include "FakeHostSources.h"
#include "TestRegistry.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>
#include <atomic>
#include <functional>
#include <thread>

namespace {

const std::vector<unsigned char> ethernetAddress = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
const std::vector<unsigned char> wirelessAddress = {0xa4, 0x5e, 0x60, 0xe1, 0x02, 0x9f};
const std::vector<unsigned char> virtualAddress = {0x86, 0xcc, 0x48, 0x58, 0x06, 0xb8};
const std::vector<unsigned char> zeroAddress = {0, 0, 0, 0, 0, 0};

// The middle eight bytes of the MD5 digest, made here with Qt's own MD5.
QByteArray middleOfMd5(const QByteArray &text)
{
    // Slicing the 16-byte digest at offset 4 for 8 bytes gives 16 hex digits, the form getMacMd5
    // is compared against.
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).mid(4, 8).toHex();
}

bool isHex(const char *text, int digits)
{
    // \A and \z anchor the whole text and only lower-case digits pass, so upper case or a trailing
    // newline fails.
    return QRegularExpression(QStringLiteral("\\A[0-9a-f]{%1}\\z").arg(digits)).match(text).hasMatch();
}

} // namespace

class HostProbeServiceTest : public QObject
{
    Q_OBJECT

    // A service initialised over a fake machine shaped by `shape`.
    static std::unique_ptr<HostProbeService> probe(const std::function<void(FakeHostSources &)> &shape = {},
                                                   FakeHostSources **sources = nullptr)
    {
        // The fake is shaped before the service takes ownership of it; a pointer handed out
        // through sources stays valid only while the returned service lives.
        auto fake = std::make_unique<FakeHostSources>();
        if (shape)
            shape(*fake);
        if (sources)
            *sources = fake.get();
        auto service = std::make_unique<HostProbeService>(std::move(fake));
        // The result of init is ignored here; tests that care call init again and check it.
        service->init(nullptr);
        return service;
    }

private slots:
    void withoutStateTextsAreEmptyAndTheTypeUnknown()
    {
        // No init is called, so every getter answers from empty state.
        HostProbeService service(std::make_unique<FakeHostSources>());
        QCOMPARE(QByteArray(service.getMacAddress()), QByteArray());
        QCOMPARE(QByteArray(service.getCpuId()), QByteArray());
        QCOMPARE(QByteArray(service.getDiskId()), QByteArray());
        QCOMPARE(QByteArray(service.getOsVersion()), QByteArray());
        QCOMPARE(QByteArray(service.getDeviceId()), QByteArray());
        QCOMPARE(QByteArray(service.getSystemType()), QByteArray("Unknown"));
        QByteArray digest = "unset";
        // The digest is read on a new thread because answers are kept per thread, and this thread
        // may still hold an answer from an earlier test.
        std::thread fresh([&] { digest = service.getMacMd5(); }); // a thread with no earlier answer
        fresh.join();
        QCOMPARE(digest, QByteArray());
    }

    void firstWiredOrWirelessAdapterIsChosen_data()
    {
        QTest::addColumn<AdapterList>("adapters");
        QTest::addColumn<QByteArray>("address");
        // Loopback and PPP entries are skipped; only the Ethernet and Wireless kinds qualify.
        QTest::newRow("loopback, then ethernet")
            << AdapterList{adapter("lo", AdapterKind::Loopback, zeroAddress),
                           adapter("eth0", AdapterKind::Ethernet, ethernetAddress)}
            << QByteArray("00-1a-2b-3c-4d-5e");
        QTest::newRow("ppp, then ethernet")
            << AdapterList{adapter("ppp0", AdapterKind::Ppp, {}),
                           adapter("eth0", AdapterKind::Ethernet, ethernetAddress)}
            << QByteArray("00-1a-2b-3c-4d-5e");
        // Every byte is written as two lower-case hex digits joined by dashes, however long the
        // address.
        QTest::newRow("every byte of a long address")
            << AdapterList{adapter("eth0", AdapterKind::Ethernet, {1, 2, 3, 4, 5, 6, 7, 0xff})}
            << QByteArray("01-02-03-04-05-06-07-ff");
        QTest::newRow("wireless only")
            << AdapterList{adapter("wlan0", AdapterKind::Wireless, wirelessAddress)}
            << QByteArray("a4-5e-60-e1-02-9f");
        // Token ring, FDDI, SLIP and Other never qualify, even when they have a full address.
        QTest::newRow("other kinds only")
            << AdapterList{adapter("tr0", AdapterKind::TokenRing, ethernetAddress),
                           adapter("fddi0", AdapterKind::Fddi, ethernetAddress),
                           adapter("sl0", AdapterKind::Slip, {}),
                           adapter("x", AdapterKind::Other, ethernetAddress)}
            << QByteArray();
        QTest::newRow("no adapter") << AdapterList{} << QByteArray();
        // An adapter with a device wins over an earlier one without: ifb0 comes first, but eth0 is
        // chosen.
        QTest::newRow("a card wins over a virtual interface before it")
            << AdapterList{adapter("ifb0", AdapterKind::Ethernet, virtualAddress),
                           adapter("eth0", AdapterKind::Ethernet, ethernetAddress, true)}
            << QByteArray("00-1a-2b-3c-4d-5e");
        QTest::newRow("a wireless card wins too")
            << AdapterList{adapter("docker0", AdapterKind::Ethernet, virtualAddress),
                           adapter("wlp2s0", AdapterKind::Wireless, wirelessAddress, true)}
            << QByteArray("a4-5e-60-e1-02-9f");
        // When no qualifying adapter has a device, the first qualifying one wins, so veth1 is
        // chosen over veth2.
        QTest::newRow("virtual interfaces only: the first")
            << AdapterList{adapter("lo", AdapterKind::Loopback, zeroAddress),
                           adapter("veth1", AdapterKind::Ethernet, virtualAddress),
                           adapter("veth2", AdapterKind::Ethernet, ethernetAddress)}
            << QByteArray("86-cc-48-58-06-b8");
    }

    void firstWiredOrWirelessAdapterIsChosen()
    {
        QFETCH(AdapterList, adapters);
        QFETCH(QByteArray, address);
        auto service = probe([&](FakeHostSources &fake) { fake.adapterList = adapters; });
        QCOMPARE(QByteArray(service->getMacAddress()), address);
        // The digest is taken over the dashed address text, not over the raw bytes.
        QCOMPARE(QByteArray(service->getMacMd5()), middleOfMd5(address));
    }

    void noAdapterListGivesTheDigestOfEmptyText()
    {
        auto service = probe([](FakeHostSources &fake) { fake.adapterList.reset(); });
        QCOMPARE(QByteArray(service->getMacAddress()), QByteArray());
        // A failed adapter query still hashes the empty address text, so the digest is a fixed
        // value rather than empty.
        QCOMPARE(QByteArray(service->getMacMd5()), QByteArray("8f00b204e9800998"));
        // The device id is still produced when the address part is missing.
        QVERIFY(isHex(service->getDeviceId(), 16)); // made from the other parts
    }

    void processorIdIsFiveDigitsAfterTheFirst()
    {
        auto service = probe(); // leaf 1: EDX 178bfbff, EAX 00a20f12
        // EDX 0x178bfbff written in hex is "178bfbff"; skipping the first digit and taking five
        // gives "78bfb".
        QCOMPARE(QByteArray(service->getCpuId()), QByteArray("78bfb"));
        // The same rule applied to EDX 0x9abcdef0 gives "abcde".
        QCOMPARE(MachineIdentity::processorIdText({0x1, 0, 0, 0x9abcdef0}, {}), std::string("abcde"));
        auto without = probe([](FakeHostSources &fake) { fake.leaf1.reset(); });
        // Without leaf 1 the processor id is empty.
        QCOMPARE(QByteArray(without->getCpuId()), QByteArray());
    }

    void volumeSerialIsSignedAndCutToFive_data()
    {
        QTest::addColumn<quint32>("serial");
        QTest::addColumn<QByteArray>("text");
        // Only the first five characters of the decimal text are kept: 305419896 gives "30541".
        QTest::newRow("long positive") << quint32(305419896) << QByteArray("30541");
        // 0xF8A432EB read as a signed 32-bit value is -123456789, and its first five characters,
        // sign included, are "-1234".
        QTest::newRow("negative as signed") << quint32(0xF8A432EB) << QByteArray("-1234");
        QTest::newRow("minus one") << quint32(0xFFFFFFFF) << QByteArray("-1");
        // Texts of five characters or fewer are kept whole.
        QTest::newRow("four digits kept whole") << quint32(4321) << QByteArray("4321");
        QTest::newRow("five digits") << quint32(12345) << QByteArray("12345");
        QTest::newRow("zero") << quint32(0) << QByteArray("0");
    }

    void volumeSerialIsSignedAndCutToFive()
    {
        QFETCH(quint32, serial);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(MachineIdentity::volumeSerialText(serial)), text);
    }

    void diskIdFollowsTheSerialText()
    {
        const auto diskId = [](std::optional<std::uint32_t> serial) {
            return QByteArray(probe([&](FakeHostSources &fake) { fake.serial = serial; })->getDiskId());
        };
        QVERIFY(isHex(diskId(305419896).constData(), 16));
        // 305419896 and 305419999 both cut to "30541", so their disk ids match.
        QCOMPARE(diskId(305419896), diskId(305419999)); // only "30541" counts
        // "4321" and "43210" differ as texts, so their ids differ.
        QVERIFY(diskId(4321) != diskId(43210));         // a short serial counts whole
        // "-1234" and "1234" differ only in the sign, which is part of the hashed text.
        QVERIFY(diskId(0xF8A432EB) != diskId(1234));    // the sign counts
        // Without a serial the disk id is empty instead of a hash.
        QCOMPARE(diskId(std::nullopt), QByteArray());
    }

    void deviceIdDependsOnEveryPart()
    {
        // The baseline comes from the fake's default machine.
        const QByteArray base = probe()->getDeviceId();
        QVERIFY(isHex(base.constData(), 16));
        const QList<std::function<void(FakeHostSources &)>> changes = {
            [](FakeHostSources &fake) {
                fake.adapterList = AdapterList{adapter("e", AdapterKind::Ethernet, {1})};
            },
            [](FakeHostSources &fake) {
                fake.leaf1 = CpuRegisters{0, 0, 0, 0x11111111};
            },
            [](FakeHostSources &fake) { fake.serial = 77777; },
            [](FakeHostSources &fake) {
                fake.kernelVersion = KernelVersion{"Linux", "6.2.0"};
            },
        };
        // Each change alters a single source, and the device id must change with it.
        for (const auto &change : changes)
            QVERIFY(QByteArray(probe(change)->getDeviceId()) != base);
        // A fresh service over the same defaults must give the same id, so the id is
        // deterministic.
        QCOMPARE(QByteArray(probe()->getDeviceId()), base);
    }

    // The cloud service knows machines by these ids: the way they are made must
    // not change from one release to the next.
    void identityOfAKnownMachineStaysTheSame()
    {
        auto service = probe([](FakeHostSources &fake) {
            fake.adapterList = AdapterList{adapter("lo", AdapterKind::Loopback, zeroAddress),
                                           adapter("eth0", AdapterKind::Ethernet, ethernetAddress, true)};
        });
        // Every expected value is fixed, so a change to formatting, adapter choice or hashing
        // anywhere in the chain shows up here.
        QCOMPARE(QByteArray(service->getMacAddress()), QByteArray("00-1a-2b-3c-4d-5e"));
        QCOMPARE(QByteArray(service->getCpuId()), QByteArray("78bfb"));
        QCOMPARE(QByteArray(service->getOsVersion()), QByteArray("6.1.0.0"));
        QCOMPARE(QByteArray(service->getDiskId()), QByteArray("0b8b8dcf596fcc61"));
        QCOMPARE(QByteArray(service->getDeviceId()), QByteArray("70aca099022f0da6"));
    }

    void osVersionComesFromTheKernelRelease_data()
    {
        QTest::addColumn<QByteArray>("release");
        QTest::addColumn<QByteArray>("version");
        QTest::newRow("Debian") << QByteArray("6.1.0-18-amd64") << QByteArray("6.1.0.0");
        QTest::newRow("four numbers")
            << QByteArray("5.15.153.1-microsoft-standard-WSL2") << QByteArray("5.15.153.0");
        // Missing numbers become 0.
        QTest::newRow("two numbers") << QByteArray("6.8") << QByteArray("6.8.0.0");
        // Text after a number ends it, so "0+" reads as 0.
        QTest::newRow("suffix after patch") << QByteArray("4.19.0+") << QByteArray("4.19.0.0");
        // A release with no leading number gives all zeros.
        QTest::newRow("no numbers") << QByteArray("custom") << QByteArray("0.0.0.0");
    }

    void osVersionComesFromTheKernelRelease()
    {
        QFETCH(QByteArray, release);
        QFETCH(QByteArray, version);
        auto service = probe([&](FakeHostSources &fake) {
            fake.kernelVersion = KernelVersion{"Linux", release.toStdString()};
        });
        QCOMPARE(QByteArray(service->getOsVersion()), version);
    }

    void failedKernelQueryLeavesTheVersionEmpty()
    {
        auto service = probe([](FakeHostSources &fake) { fake.kernelVersion.reset(); });
        QCOMPARE(QByteArray(service->getOsVersion()), QByteArray());
        QCOMPARE(QByteArray(service->getSystemType()), QByteArray("Unknown"));
    }

    void systemTypeByKernelAndVersion_data()
    {
        QTest::addColumn<QByteArray>("kernel");
        QTest::addColumn<QByteArray>("release");
        QTest::addColumn<QByteArray>("type");
        // A Linux kernel used to be looked up among the Windows numbers: 6.1 gave "Window7".
        QTest::newRow("Linux 6.1") << QByteArray("Linux") << QByteArray("6.1.0-18-amd64")
                                   << QByteArray("Linux");
        // A Linux kernel answers "Linux" whatever its version, even for numbers that match a
        // Windows row.
        QTest::newRow("Linux 10.0") << QByteArray("Linux") << QByteArray("10.0.1") << QByteArray("Linux");
        QTest::newRow("Linux 5.1") << QByteArray("Linux") << QByteArray("5.1.21") << QByteArray("Linux");
        QTest::newRow("Linux 2.6") << QByteArray("Linux") << QByteArray("2.6.32") << QByteArray("Linux");
        // Windows releases are matched on major and minor number; the expected names are the exact
        // texts the service returns.
        QTest::newRow("Windows 5.0") << QByteArray("Windows") << QByteArray("5.0")
                                     << QByteArray("Windows2000");
        QTest::newRow("Windows 5.1") << QByteArray("Windows") << QByteArray("5.1") << QByteArray("WindowsXP");
        QTest::newRow("Windows 5.2") << QByteArray("Windows") << QByteArray("5.2")
                                     << QByteArray("WindowsServer2003");
        // A minor number between the known ones gives Unknown.
        QTest::newRow("Windows 5.3") << QByteArray("Windows") << QByteArray("5.3") << QByteArray("Unknown");
        QTest::newRow("Windows 6.0") << QByteArray("Windows") << QByteArray("6.0")
                                     << QByteArray("WindowVista");
        QTest::newRow("Windows 6.1") << QByteArray("Windows") << QByteArray("6.1") << QByteArray("Window7");
        QTest::newRow("Windows 6.2") << QByteArray("Windows") << QByteArray("6.2") << QByteArray("Window8");
        QTest::newRow("Windows 6.3") << QByteArray("Windows") << QByteArray("6.3") << QByteArray("Window8.1");
        QTest::newRow("Windows 6.4") << QByteArray("Windows") << QByteArray("6.4") << QByteArray("Unknown");
        QTest::newRow("Windows 10.0")
            << QByteArray("Windows") << QByteArray("10.0") << QByteArray("windows10");
        // Any 10.x answers windows10, while 11.0 is Unknown.
        QTest::newRow("Windows 10.5")
            << QByteArray("Windows") << QByteArray("10.5") << QByteArray("windows10");
        QTest::newRow("Windows 11.0") << QByteArray("Windows") << QByteArray("11.0") << QByteArray("Unknown");
        // Any kernel name other than Linux or Windows gives Unknown.
        QTest::newRow("another kernel")
            << QByteArray("FreeBSD") << QByteArray("13.2-RELEASE") << QByteArray("Unknown");
    }

    void systemTypeByKernelAndVersion()
    {
        QFETCH(QByteArray, kernel);
        QFETCH(QByteArray, release);
        QFETCH(QByteArray, type);
        auto service = probe([&](FakeHostSources &fake) {
            fake.kernelVersion = KernelVersion{kernel.toStdString(), release.toStdString()};
        });
        QCOMPARE(QByteArray(service->getSystemType()), type);
    }

    void identityIsGatheredOncePerInit()
    {
        FakeHostSources *sources = nullptr;
        auto service = probe(
            [](FakeHostSources &fake) {
                fake.adapterList = AdapterList{adapter("eth0", AdapterKind::Ethernet, ethernetAddress)};
            },
            &sources);
        // probe's own init gathered adapters once.
        QCOMPARE(sources->adapterQueries, 1);
        // The fake now reports a different adapter, which a second init on an already initialised
        // service must not read.
        sources->adapterList = AdapterList{adapter("eth1", AdapterKind::Ethernet, wirelessAddress)};
        // init on an initialised service still reports success.
        QVERIFY(service->init(nullptr));
        QCOMPARE(sources->adapterQueries, 1);
        QCOMPARE(QByteArray(service->getMacAddress()), QByteArray("00-1a-2b-3c-4d-5e"));
        service->uninit();
        QVERIFY(!service->isInit());
        // uninit clears the gathered texts.
        QCOMPARE(QByteArray(service->getMacAddress()), QByteArray());
        QVERIFY(service->init(nullptr));
        // init after uninit gathers afresh and picks up eth1's address.
        QCOMPARE(sources->adapterQueries, 2);
        QCOMPARE(QByteArray(service->getMacAddress()), QByteArray("a4-5e-60-e1-02-9f"));
    }

    // One shared digest buffer let another thread's call overwrite the answer
    // a caller still held.
    void digestAnswerOfOneThreadSurvivesAnothersCalls()
    {
        auto mine = probe([](FakeHostSources &fake) {
            fake.adapterList = AdapterList{adapter("eth0", AdapterKind::Ethernet, ethernetAddress)};
        });
        auto theirs = probe([](FakeHostSources &fake) {
            fake.adapterList = AdapterList{adapter("wlan0", AdapterKind::Wireless, wirelessAddress)};
        });
        // The pointer to mine's answer is held across the other thread's calls below.
        const char *answer = mine->getMacMd5();
        const QByteArray expectedTheirs = middleOfMd5("a4-5e-60-e1-02-9f");
        std::atomic<bool> theirsRight{true};
        // theirs is a separate service on another thread, so a buffer shared between them would
        // show here as a changed answer.
        std::thread other([&] {
            for (int i = 0; i < 100; ++i)
                theirsRight = theirsRight && QByteArray(theirs->getMacMd5()) == expectedTheirs;
        });
        other.join();
        QVERIFY(theirsRight);
        // The held text must still be mine's digest after all those calls.
        QCOMPARE(QByteArray(answer), middleOfMd5("00-1a-2b-3c-4d-5e"));
    }

    void digestWithoutStateRepeatsTheThreadsLastAnswer()
    {
        auto service = probe([](FakeHostSources &fake) {
            fake.adapterList = AdapterList{adapter("eth0", AdapterKind::Ethernet, ethernetAddress)};
        });
        const QByteArray digest = service->getMacMd5();
        // After uninit getMacAddress is empty, yet getMacMd5 on the same thread repeats its last
        // answer.
        service->uninit();
        QCOMPARE(QByteArray(service->getMacMd5()), digest);
    }

    void exportsFollowTheServiceContract()
    {
        platform::DynamicLibrary library;
        // The library is loaded from the build's output directory, as built.
        QVERIFY(library.open(TESSRA_BIN_DIR "/libHostProbe.so"));
        // The entry points are looked up by name and cast to their C signatures: create writes a
        // new instance through its argument and release takes it back, both answering 0 on
        // success.
        auto create =
            reinterpret_cast<int (*)(IHostProbeService **)>(library.symbol("getHostProbeServiceInterface"));
        auto release = reinterpret_cast<int (*)(IHostProbeService *)>(
            library.symbol("releaseHostProbeServiceInterface"));
        QVERIFY(create && release);
        // Both entry points reject a null argument with -1.
        QCOMPARE(create(nullptr), -1);
        QCOMPARE(release(nullptr), -1);
        IHostProbeService *first = nullptr, *second = nullptr;
        QCOMPARE(create(&first), 0);
        QCOMPARE(create(&second), 0);
        // Each create gives a separate instance.
        QVERIFY(first && second && first != second);
        QVERIFY(!first->isInit());
        // A fresh instance is not initialised and answers Unknown.
        QCOMPARE(QByteArray(first->getSystemType()), QByteArray("Unknown"));
        QVERIFY(first->init(nullptr));
        // After init on this Linux machine, the system type is "Linux".
        QCOMPARE(QByteArray(first->getSystemType()), QByteArray("Linux"));
        QCOMPARE(release(first), 0);
        QCOMPARE(release(second), 0);
    }
};

TESSRA_TEST(HostProbeServiceTest)
#include "HostProbeServiceTest.moc"
