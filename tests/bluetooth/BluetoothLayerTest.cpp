/*
 * Tests LoadBluetoothDevice at three levels. BluetoothBindingTest checks that the layer bound the
 * shared library from the program's folder, and that a scan with no system bus still reports its
 * end. BluetoothLayerTest installs FakeBluetoothService and checks the unbound fallbacks, address
 * joining, callbacks becoming Qt signals that are queued onto the receiver's thread, send-failure
 * tracking, the print-job lock and which label items each row downloads. BluetoothSocketLinkTest
 * runs a real BluetoothService over a SocketPairLink and reads the peer socket to check connection
 * states, large and interrupted sends, and the exact bytes of a default print job. Every class
 * unbinds the shared singleton's interface when it is done.
 */
#include "BluetoothService.h"
#include "CommandSystem.h"
#include "ExportFileScene.h"
#include "FakeBluetoothService.h"
#include "InstructionProperty.h"
#include "LoadBluetoothDevice.h"
#include "Log.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrinterCmdData.h"
#include "PrinterPropertyInfo.h"
#include "TestLinks.h"
#include "TestLabelDocument.h"
#include "TestRegistry.h"
#include "TsplBitmap.h"

#include <QFile>
#include <QGraphicsObject>
#include <QPainter>
#include <QThread>
#include <QtTest>

#include <climits>
#include <dlfcn.h>
#include <poll.h>
#include <thread>

namespace {

LoadBluetoothDevice *layer()
{
    return LoadBluetoothDevice::getInstance();
}

// Reads the whole log at the path logFilePath fills in; an unreadable file gives an empty string,
// so the contains checks then fail.
QString logText()
{
    char directory[PATH_MAX] = "";
    char path[PATH_MAX] = "";
    logFilePath(directory, path);
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A minimal graphics item carrying the dynamic properties the tests vary: itemtype,
// datasourcelist, size and line width. Its 10 by 10 black square keeps a rendered bitmap from
// being blank.
class FakeItem : public QGraphicsObject
{
public:
    FakeItem(QGraphicsItem *parent, int type, QList<int> kinds) : QGraphicsObject(parent)
    {
        setProperty("itemtype", type);
        setProperty("datasourcelist", QVariant::fromValue(kinds));
        setProperty("w", 40.0);
        setProperty("h", 20.0);
        setProperty("linewidth", 0.5);
    }
    QRectF boundingRect() const override { return QRectF(0, 0, 40, 20); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->fillRect(QRectF(5, 5, 10, 10), Qt::black);
    }
};

// Everything the peer has received so far, without waiting for more.
QByteArray drain(int descriptor)
{
    QByteArray received;
    char buffer[65536];
    for (;;) {
        // Each pass waits at most 200 ms; once the peer has been quiet that long, or a read
        // returns 0 or an error, the loop ends with what has arrived.
        pollfd ready{descriptor, POLLIN, 0};
        if (::poll(&ready, 1, 200) <= 0)
            break;
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, int(n));
    }
    return received;
}

// A 40 by 30 paper at 96 dpi, used only to build the paper item for setup commands.
PaperProperty paperRecord()
{
    PaperProperty paper;
    paper.w = 40;
    paper.h = 30;
    paper.dpi = 96;
    paper.fontdpi = 96;
    return paper;
}

// Reports caught on the receiving object's thread, as a dialog gets them.
class ReportReceiver : public QObject
{
    Q_OBJECT
public:
    // The three vectors run in parallel, one entry per received report.
    QVector<int> statuses;
    QVector<unsigned long long> addresses;
    QVector<bool> onOwnThread;
public slots:
    void status(unsigned long long address, int value)
    {
        addresses << address;
        statuses << value;
        // True only when the slot runs on the receiver's own thread, which is the case when an
        // emit from another thread was queued.
        onOwnThread << (QThread::currentThread() == thread());
    }
};

// Builds the BITMAP command TsplBitmap makes from a file at x,y; a failure gives an empty array,
// so the comparison fails instead of crashing.
QByteArray bitmapOfFile(const QString &path, double x, double y)
{
    std::string command;
    if (!tspl::TsplBitmap::commandFromFile(path.toStdString(), x, y, &command))
        return QByteArray();
    return QByteArray(command.data(), int(command.size()));
}

} // namespace

// The real library, bound from the program's folder, reports through this layer.
class BluetoothBindingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No system bus: a scan fails at once and must still report its end.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tessra-test-bus");
    }

    void bindsTheLibraryBesideTheProgram()
    {
        IBluetoothService *bound = layer()->getInterface();
        QVERIFY(bound);
        const QByteArray path = QByteArray(TESSRA_BIN_DIR) + "/libBlueBridge.so";
        // RTLD_NOLOAD returns a handle only if the library is already loaded, so success proves
        // the layer loaded exactly this path. The handle adds a reference that dlclose below
        // releases.
        void *library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        QVERIFY2(library, "the layer loaded the library by its path in the program's folder");
        auto get = reinterpret_cast<int (*)(IBluetoothService **)>(dlsym(library, "getBluetoothService"));
        IBluetoothService *service = nullptr;
        QCOMPARE(get(&service), 0);
        // The service from the library's entry point must be the same object the layer holds.
        QCOMPARE(bound, service);
        dlclose(library);
        // Dropping the test's reference leaves the layer's binding in place.
        QCOMPARE(layer()->getInterface(), bound);
    }

    void aScanOfTheBoundLibraryEndsThroughTheLayer()
    {
        QSignalSpy ends(layer(), &LoadBluetoothDevice::scanFinishSignal);
        QCOMPARE(layer()->scanNearBluetooth(), 0);
        // Waits up to 10 s for the end report; the extra 100 ms wait then shows it came only once.
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 10000);
        QTest::qWait(100);
        QCOMPARE(ends.count(), 1);
    }

    // Unbinds the library's service so later classes start unbound.
    void cleanupTestCase() { layer()->setInterface(nullptr); }
};

class BluetoothLayerTest : public QObject
{
    Q_OBJECT

    FakeBluetoothService *m_fake = nullptr;

private slots:
    void init()
    {
        m_fake = new FakeBluetoothService;
        layer()->setInterface(m_fake);
        // Resets the connection choice and the device, both of which an earlier test may have left
        // set on the singleton.
        layer()->setConnected(false);
        layer()->setDevice(QString(), 0, 0);
    }
    void cleanup()
    {
        layer()->setInterface(nullptr);
        delete m_fake;
        m_fake = nullptr;
    }

    void unboundAnswersFixedValuesAndLogs()
    {
        layer()->setInterface(nullptr);
        QVERIFY(!layer()->getInterface());
        // Unbound, each call answers -1 or false; connectDevice also marks the send as failed, and
        // sendPrintData logs its name with the null-interface message.
        QCOMPARE(layer()->connectDevice(1, 2, 1), -1);
        QVERIFY(layer()->hasSendFailed());
        QCOMPARE(layer()->disconnectByAddress(1, 2), -1);
        QVERIFY(!layer()->checkConnection(1, 2));
        QCOMPARE(layer()->scanNearBluetooth(), -1);
        QByteArray bytes("SIZE 40 mm\r\n");
        PrinterCmdData data(bytes);
        QCOMPARE(layer()->sendPrintData(&data), -1);
        QCOMPARE(layer()->sendBitmapFile("/nonexistent.bmp", 1, 2), -1);
        const QString log = logText();
        QVERIFY(log.contains("LoadBluetoothDevice::sendPrintData"));
        QVERIFY(log.contains("NULL == m_pInterface"));
        // The connection choice still holds, so a print takes the Bluetooth road.
        layer()->setConnected(true);
        QVERIFY(layer()->isConnected());
    }

    void checkConnectionAsksOnlyForARealAddress_data()
    {
        QTest::addColumn<quint32>("low");
        QTest::addColumn<quint32>("high");
        QTest::addColumn<bool>("linkDown");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("queries");
        // Address 0, with both halves zero, must not query the service. Any other address queries
        // it once, even one with only the high half set, and the answer follows the fake's link
        // state.
        QTest::newRow("address 0") << 0u << 0u << false << false << 0;
        QTest::newRow("link up") << 0xCCDDEEFFu << 0xAABBu << false << true << 1;
        QTest::newRow("link down") << 0xCCDDEEFFu << 0xAABBu << true << false << 1;
        QTest::newRow("high half only") << 0u << 1u << false << true << 1;
    }
    void checkConnectionAsksOnlyForARealAddress()
    {
        QFETCH(quint32, low);
        QFETCH(quint32, high);
        QFETCH(bool, linkDown);
        QFETCH(bool, connected);
        QFETCH(int, queries);
        m_fake->linkDown = linkDown;
        QCOMPARE(layer()->checkConnection(low, high), connected);
        QCOMPARE(m_fake->queries.load(), queries);
    }

    void connectStoresTheAddressAndPassesTheMode()
    {
        // The halves are joined high over low, 0xAABB and 0xCCDDEEFF giving 0xAABBCCDDEEFF, and
        // settingsKey is that number as decimal text.
        layer()->setDevice("Hx 300", 0xCCDDEEFF, 0xAABB);
        QCOMPARE(layer()->getAddress(), Q_UINT64_C(0xAABBCCDDEEFF));
        QCOMPARE(layer()->settingsKey(), QString::number(Q_UINT64_C(0xAABBCCDDEEFF)));
        // connectDevice replaces the stored address, so 0x5566 and 0x11223344 give 0x556611223344,
        // but it keeps the name.
        QCOMPARE(layer()->connectDevice(0x11223344, 0x5566, 0), 0);
        QCOMPARE(layer()->getAddress(), Q_UINT64_C(0x556611223344));
        QCOMPARE(layer()->getDeviceName(), QString("Hx 300"));
        // A failing connect sets the send-failed flag, and the next successful one clears it.
        m_fake->connectResult = -1;
        QCOMPARE(layer()->connectDevice(1, 2, 1), -1);
        QVERIFY(layer()->hasSendFailed());
        m_fake->connectResult = 0;
        QCOMPARE(layer()->connectDevice(1, 2, 1), 0);
        QVERIFY(!layer()->hasSendFailed());
        // All three connects reach the fake, the failed one too, and mode 0 or 1 arrives as the
        // wait flag.
        QCOMPARE(m_fake->connects.size(), 3);
        QVERIFY(!m_fake->connects[0].wait);
        QVERIFY(m_fake->connects[2].wait);
        QCOMPARE(m_fake->connects[0].low, 0x11223344u);
        QCOMPARE(m_fake->connects[0].high, 0x5566u);
        QCOMPARE(layer()->disconnectByAddress(1, 2), 0);
        QCOMPARE(m_fake->disconnects.size(), 1);
    }

    void discoveryReportsBecomeSignals()
    {
        // The fake must hold the discovery callback the layer gave it, or the calls below could
        // not be made.
        QVERIFY(m_fake->discover);
        QSignalSpy names(layer(), &LoadBluetoothDevice::addBluetoothNameSignal);
        QSignalSpy ends(layer(), &LoadBluetoothDevice::scanFinishSignal);
        // A found name is read as UTF-8. A null name with last argument 1, or any report with last
        // argument 7, gives no signal; only a null name with last argument 0 ends the scan.
        m_fake->discover("Hx 300 \xE6\xA0\x87\xE7\xAD\xBE", 0xCCDDEEFF, 0xAABB, 1);
        m_fake->discover(nullptr, 1, 2, 1);
        m_fake->discover("Hx 300", 1, 2, 7);
        QCOMPARE(names.count(), 1);
        QCOMPARE(names[0][0].toString(), QString::fromUtf8("Hx 300 标签"));
        QCOMPARE(names[0][1].toULongLong(), Q_UINT64_C(0xAABBCCDDEEFF));
        QCOMPARE(ends.count(), 0);
        m_fake->discover(nullptr, 0, 0, 0);
        QCOMPARE(ends.count(), 1);
    }

    void reportsFromALibraryThreadArriveQueued()
    {
        QVERIFY(m_fake->connectState);
        ReportReceiver receiver;
        connect(layer(), &LoadBluetoothDevice::connectStatusSignal, &receiver, &ReportReceiver::status);
        BluetoothConnectStateCallback report = m_fake->connectState;
        // The callback runs on a separate std::thread. After the join nothing has arrived yet
        // because both emits were queued; the event loop run by QTRY_COMPARE then delivers them in
        // order.
        std::thread library([report] {
            report(0xCCDDEEFF, 0xAABB, 1);
            report(0xCCDDEEFF, 0xAABB, 0);
        });
        library.join();
        QVERIFY(receiver.statuses.isEmpty());
        QTRY_COMPARE(receiver.statuses, QVector<int>({1, 0}));
        QCOMPARE(receiver.addresses[1], Q_UINT64_C(0xAABBCCDDEEFF));
        QCOMPARE(receiver.onOwnThread, QVector<bool>({true, true}));
    }

    // Part of a command lost is a failed send; the next job header starts over.
    void shortWritesAndFailedFilesAreRecorded()
    {
        ExportFileScene scene;
        scene.createPaperItem(paperRecord());
        // A paper setup command starts a new job and clears the failed flag.
        layer()->sendPaperSetupCmd(scene.getPaperItem(), "1");
        QVERIFY(!layer()->hasSendFailed());
        // The fake accepts only 3 of the 10 bytes; that short write makes sendPrintData return -1
        // and set the flag.
        m_fake->sendResult = 3;
        QByteArray bytes("CLS\r\nCLS\r\n");
        PrinterCmdData data(bytes);
        QCOMPARE(layer()->sendPrintData(&data), -1);
        QVERIFY(layer()->hasSendFailed());
        // A result large enough for any write, so the next setup header can clear the flag again.
        m_fake->sendResult = 1 << 30;
        layer()->sendPaperSetupCmd(scene.getPaperItem(), "1");
        QVERIFY(!layer()->hasSendFailed());
        // A failing bitmap file send returns -1, sets the flag, and the fake still records the
        // call as one string.
        m_fake->fileResult = -1;
        QCOMPARE(layer()->sendBitmapFile("/tmp/x.bmp", 3, 4), -1);
        QVERIFY(layer()->hasSendFailed());
        QCOMPARE(m_fake->files, QStringList({"/tmp/x.bmp 3,4 1"}));
        PrinterCmdData empty;
        layer()->sendPaperSetupCmd(scene.getPaperItem(), "1");
        // Empty or null command data sends nothing and returns 0 without marking a failure.
        QCOMPARE(layer()->sendPrintData(&empty), 0);
        QCOMPARE(layer()->sendPrintData(nullptr), 0);
        QVERIFY(!layer()->hasSendFailed());
    }

    void oneJobHoldsTheLinkAtATime()
    {
        QVERIFY(layer()->beginPrintJob());
        std::atomic<int> claims{0};
        // A claim from another thread fails while this one holds the job; after endPrintJob the
        // lock can be taken again.
        std::thread other([&] { claims += layer()->beginPrintJob() ? 1 : 0; });
        other.join();
        QCOMPARE(claims.load(), 0);
        layer()->endPrintJob();
        QVERIFY(layer()->beginPrintJob());
        layer()->endPrintJob();
    }

    void labelsWithoutPaperOrGroupSendNothing()
    {
        // A null paper and a null item are each logged and send nothing.
        layer()->sendPrintImageData(nullptr, 1, 0, 8, true);
        QVERIFY(!layer()->traverseItemDatasource(nullptr));
        QVERIFY(m_fake->sent.isEmpty());
        const QString log = logText();
        QVERIFY(log.contains("LoadBluetoothDevice::sendPrintImageData"));
        QVERIFY(log.contains("nullptr == paperItem"));
        QVERIFY(log.contains("LoadBluetoothDevice::traverseItemDatasource"));
        QVERIFY(log.contains("NULL == graphicsItem"));
    }

    void groupsChangeWhenAMemberDoes()
    {
        ExportFileScene scene;
        scene.createPaperItem(paperRecord());
        // Three type-11 groups: one whose nested member has data source list {0}, one with {0, 2},
        // and one holding a type-12 item. The nested members are found, and only the first group
        // reports false.
        auto *fixed = new FakeItem(scene.getPaperItem(), 11, {});
        new FakeItem(new FakeItem(fixed, 11, {}), 5, {0});
        auto *variable = new FakeItem(scene.getPaperItem(), 11, {});
        new FakeItem(new FakeItem(variable, 11, {}), 7, {0, 2});
        auto *table = new FakeItem(scene.getPaperItem(), 11, {});
        new FakeItem(table, 12, {});
        QVERIFY(!layer()->traverseItemDatasource(fixed));
        QVERIFY(layer()->traverseItemDatasource(variable));
        QVERIFY(layer()->traverseItemDatasource(table));
    }

    // Option 1: row 0 downloads every item once, later rows only those whose
    // content changes, and every row places every item.
    void rowsDownloadWhatChanges()
    {
        // Writes properties keyed by device path 42 with graphic option 1. The file is removed
        // after the sends, so other tests see the defaults again.
        PrinterPropertyInfo info;
        info.devicePath = "42";
        info.graphicOption = 1;
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        TestLabelDocument label(40, 30);
        label.addFilledRect(QRectF(2, 3, 10, 5));
        label.addText(QRectF(20, 3, 15, 6), QString(), "1");
        label.addText(QRectF(2, 15, 15, 6), "1");
        layer()->sendPaperSetupCmd(label.paper(), "42");
        layer()->sendPrintImageData(label.paper(), 1, 0, 8, true);
        const QByteArray first = m_fake->sent;
        m_fake->sent.clear();
        // The same label as row 1.
        layer()->sendPrintImageData(label.paper(), 1, 1, 8, true);
        const QByteArray second = m_fake->sent;
        QFile::remove(InstructionProperty::filePath());
        for (const char *name : {"item0.bmp", "item1.bmp", "item2.bmp"})
            QCOMPARE(first.count(QByteArray("DOWNLOAD \"") + name + "\""), 1);
        // The rectangle, item0, is not downloaded again on row 1, while both text items are, and
        // every row still places all three.
        QCOMPARE(second.count("DOWNLOAD \"item0.bmp\""), 0);
        QCOMPARE(second.count("DOWNLOAD \"item1.bmp\""), 1);
        QCOMPARE(second.count("DOWNLOAD \"item2.bmp\""), 1);
        // Positions scale by the 8 passed in: the rectangle at 2,3 mm is placed at 16,24.
        QCOMPARE(first.count("PUTBMP 16,24,\"item0.bmp\"\r\n"), 1);
        QCOMPARE(first.count("PUTBMP"), 3);
        QCOMPARE(second.count("PUTBMP"), 3);
        QVERIFY(!layer()->hasSendFailed());
    }
};

class BluetoothSocketLinkTest : public QObject
{
    Q_OBJECT

    SocketPairLink *m_link = nullptr;
    // The service owns the link; m_link is a raw alias that stays valid only while m_service
    // lives.
    std::unique_ptr<BluetoothService> m_service;

    void useLink(SocketPairLink *link)
    {
        m_link = link;
        // Ownership of the link passes into BluetoothService here.
        m_service = std::make_unique<BluetoothService>(std::unique_ptr<BluetoothLink>(link));
        layer()->setInterface(m_service.get());
    }

private slots:
    void cleanup()
    {
        // Unbinds before the service is destroyed, so the layer keeps no pointer to freed memory.
        layer()->setInterface(nullptr);
        layer()->setConnected(false);
        m_service.reset();
        m_link = nullptr;
    }

    void connectionStatesFollowTheLink_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QVector<int>>("states");
        // States 1 then 0 when the link opens, and 1 then 2 when it fails.
        QTest::newRow("link opens") << false << QVector<int>({1, 0});
        QTest::newRow("link fails") << true << QVector<int>({1, 2});
    }
    void connectionStatesFollowTheLink()
    {
        QFETCH(bool, failing);
        QFETCH(QVector<int>, states);
        useLink(new SocketPairLink(failing));
        ReportReceiver receiver;
        connect(layer(), &LoadBluetoothDevice::connectStatusSignal, &receiver, &ReportReceiver::status);
        QVERIFY(!layer()->checkConnection(0xCCDDEEFF, 0xAABB));
        // connectDevice returns 0 at once and the states arrive later, so the wait allows up to 10
        // s.
        QCOMPARE(layer()->connectDevice(0xCCDDEEFF, 0xAABB, 0), 0);
        QTRY_COMPARE_WITH_TIMEOUT(receiver.statuses.size(), 2, 10000);
        QCOMPARE(receiver.statuses, states);
        QCOMPARE(receiver.addresses[0], Q_UINT64_C(0xAABBCCDDEEFF));
        QCOMPARE(m_link->lastAddress(), Q_UINT64_C(0xAABBCCDDEEFF));
        // After the states arrive, the check matches the outcome; after a disconnect it is false
        // again.
        QCOMPARE(layer()->checkConnection(0xCCDDEEFF, 0xAABB), !failing);
        QCOMPARE(layer()->disconnectByAddress(0xCCDDEEFF, 0xAABB), 0);
        QVERIFY(!layer()->checkConnection(0xCCDDEEFF, 0xAABB));
    }

    void aSlowSmallBufferedPeerGetsAllOfAMegabyte()
    {
        // A 4096-byte socket buffer forces many partial writes.
        useLink(new SocketPairLink(false, 4096));
        QCOMPARE(layer()->connectDevice(1, 2, 1), 0);
        QByteArray data(1 << 20, '\0');
        // A pattern that changes with position, so a lost, repeated or reordered chunk fails the
        // comparison.
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i * 31 + (i >> 9));
        QByteArray received;
        // The peer is read on another thread because the send blocks once the small buffer fills.
        std::thread printer([&] { received = readAll(m_link->peer(), data.size(), 8192, 1); });
        PrinterCmdData command(data);
        // A complete send returns the full byte count.
        QCOMPARE(layer()->sendPrintData(&command), data.size());
        printer.join();
        QVERIFY(received == data);
        QVERIFY(!layer()->hasSendFailed());
    }

    void aPeerThatClosesFailsTheSend()
    {
        useLink(new SocketPairLink(false, 4096));
        QCOMPARE(layer()->connectDevice(1, 2, 1), 0);
        // The peer reads about 20000 bytes and then closes, so the rest of the megabyte cannot be
        // written; the send returns -1 and sets the flag.
        std::thread printer([&] {
            readAll(m_link->peer(), 20000, 4096, 0);
            m_link->closePeer();
        });
        QByteArray data(1 << 20, 'x');
        PrinterCmdData command(data);
        QCOMPARE(layer()->sendPrintData(&command), -1);
        printer.join();
        QVERIFY(layer()->hasSendFailed());
    }

    // The dialog's disconnect while a print sends: the send ends failed and
    // the job sees it; the descriptor is not written after the close.
    void aDisconnectDuringASendFailsTheJob()
    {
        useLink(new SocketPairLink(false, 4096));
        QCOMPARE(layer()->connectDevice(1, 2, 1), 0);
        // 4 MB keeps the send running when the disconnect comes; the first 8192 bytes read prove
        // it has started.
        QByteArray data(4 << 20, 'x');
        PrinterCmdData command(data);
        std::atomic<int> result{1};
        std::thread sender([&] { result = layer()->sendPrintData(&command); });
        const QByteArray start = readAll(m_link->peer(), 8192, 4096, 0);
        QVERIFY(!start.isEmpty());
        QCOMPARE(layer()->disconnectByAddress(1, 2), 0);
        sender.join();
        QCOMPARE(result.load(), -1);
        QVERIFY(layer()->hasSendFailed());
        QVERIFY(!layer()->checkConnection(1, 2));
        QByteArray more("PRINT 1,1\r\n");
        PrinterCmdData after(more);
        // Once disconnected, any further send returns -1.
        QCOMPARE(layer()->sendPrintData(&after), -1);
    }

    // A print with default settings (graphic option 0): the header, the clear,
    // every item as its own BITMAP (a box as BOX) even though a whole label
    // is asked for, then the print command; nothing asks the printer's status.
    void aDefaultJobSendsItemByItemAsBitmaps()
    {
        useLink(new SocketPairLink);
        TestLabelDocument label(40, 30);
        label.addFilledRect(QRectF(2, 3, 10, 5));
        label.addText(QRectF(20, 3, 15, 6), QString(), "1");
        label.addFilledRect(QRectF(2, 15, 10, 5))->setPattern(0);
        PaperItem *paper = label.paper();
        layer()->setConnected(true);
        // The connection choice and the connect come before the job claim and the header, in the
        // order a print uses.
        QCOMPARE(layer()->connectDevice(0xCCDDEEFF, 0xAABB, 1), 0);
        QVERIFY(layer()->beginPrintJob());
        layer()->sendPaperSetupCmd(paper, layer()->settingsKey());
        layer()->sendClearCmd();
        layer()->sendPrintImageData(paper, 1, 0, 8, true);
        layer()->printLabels(3);
        layer()->endPrintJob();
        const QByteArray sent = drain(m_link->peer());

        // The expected bytes are rebuilt from the same helpers: setupText with default properties
        // at 40 by 30, then TsplBitmap commands from the temporary item files the send wrote. At 8
        // per mm, text at 20,3 mm gives 160,24, and the box at 2,15 mm with size 10 by 5 gives
        // 16,120 to 96,160. PRINT 1,3 comes from printLabels(3).
        const QByteArray header = CommandSystem::setupText(PrinterPropertyInfo(), 40, 30).toLocal8Bit();
        const QByteArray first = bitmapOfFile(CommandSystem::temporaryFile("item0.bmp"), 16, 24);
        const QByteArray second = bitmapOfFile(CommandSystem::temporaryFile("item1.bmp"), 160, 24);
        QVERIFY(first.startsWith("BITMAP 16,24,"));
        QVERIFY(second.startsWith("BITMAP 160,24,"));
        const QByteArray expected =
            header + "CLS\r\n" + first + second + "BOX 16,120,96,160,4\r\n" + "PRINT 1,3\r\n";
        // The size is compared first so that a mismatch shows in the failure message before the
        // full byte comparison.
        QCOMPARE(sent.size(), expected.size());
        QVERIFY(sent == expected);
        QVERIFY(!sent.contains("\x1b!?"));
        QVERIFY(!layer()->hasSendFailed());
    }
};

// Registers all three classes with the project's test runner.
TESSRA_TEST(BluetoothBindingTest)
TESSRA_TEST(BluetoothLayerTest)
TESSRA_TEST(BluetoothSocketLinkTest)
#include "BluetoothLayerTest.moc"
