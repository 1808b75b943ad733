// The print dialog's Bluetooth row over the real Bluetooth service: BlueZ is
// python3-dbusmock's bluez5 template on a private bus, the printer's link a
// local socket pair.
#include "BluetoothDialog.h"
#include "BluetoothService.h"
#include "BluezMock.h"
#include "CBlueTooth.h"
#include "LoadBluetoothDevice.h"
#include "PrintDialogRig.h"
#include "SignalWait.h"
#include "TestLinks.h"
#include "TestRegistry.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <fcntl.h>

namespace {

// What the printer's end holds now, without waiting.
QByteArray pending(int descriptor)
{
    QByteArray bytes;
    char buffer[65536];
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    for (ssize_t n; (n = ::read(descriptor, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, int(n));
    return bytes;
}

QString labelXml()
{
    TestLabelDocument label(40, 30);
    label.addFilledRect(QRectF(4, 4, 20, 10));
    return label.xml();
}

} // namespace

class BluetoothPrintTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<BluezMock> m_mock;
    std::unique_ptr<BluetoothService> m_service;
    SocketPairLink *m_link = nullptr;
    std::unique_ptr<PrintDialogRig> m_rig;

    template <class W> W *child(const char *name) const { return m_rig->child<W>(name); }

    void startBluez(bool adapter)
    {
        m_mock = std::make_unique<BluezMock>();
        if (!m_mock->start())
            QSKIP(qPrintable("no BlueZ mock: " + m_mock->error()));
        if (adapter) {
            QVERIFY(!m_mock->addAdapter("hci0", "my-computer").isEmpty());
            m_mock->addDevice("hci0", "AA:BB:CC:DD:EE:01", "Hx 300");
        }
        m_link = new SocketPairLink;
        m_service = std::make_unique<BluetoothService>(std::unique_ptr<BluetoothLink>(m_link));
        m_service->transport()->setDiscoveryMilliseconds(300);
        LoadBluetoothDevice::getInstance()->setInterface(m_service.get());
        LoadBluetoothDevice::getInstance()->setDevice(QString(), 0, 0);
    }

    // Picks the first printer the search lists, as a click would; the names
    // listed by then.
    QStringList searchAndPick()
    {
        QStringList listed;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&listed] {
            auto *search = qobject_cast<BluetoothDialog *>(QApplication::activeModalWidget());
            auto *list = search ? search->findChild<QListWidget *>("bluetoothListWidget") : nullptr;
            // Once the search has ended the list shows.
            if (!list || !list->isVisible() || list->count() == 0 || !listed.isEmpty())
                return;
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            const QPoint at = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTimer::singleShot(300, search, &QDialog::accept);
        });
        poll.start();
        QTest::mouseClick(child<QPushButton>("popupButton"), Qt::LeftButton);
        return listed;
    }

private slots:
    void cleanup()
    {
        m_rig.reset();
        LoadBluetoothDevice::getInstance()->setConnected(false);
        LoadBluetoothDevice::getInstance()->setInterface(nullptr);
        m_service.reset();
        m_mock.reset();
    }

    void rowFollowsTheAdapter_data()
    {
        QTest::addColumn<bool>("adapter");
        QTest::newRow("adapter") << true;
        QTest::newRow("no adapter") << false;
    }
    void rowFollowsTheAdapter()
    {
        QFETCH(bool, adapter);
        startBluez(adapter);
        m_rig = std::make_unique<PrintDialogRig>();
        m_rig->open(QStringLiteral("bt"), labelXml());
        QCOMPARE(child<QRadioButton>("bluetoothRadioButton")->isVisible(), adapter);
        QCOMPARE(child<QWidget>("bluetoothCombox")->isVisible(), adapter);
    }

    void searchedPrinterTakesTheJob()
    {
        startBluez(true);
        m_rig = std::make_unique<PrintDialogRig>();
        PrintManagement *dialog = m_rig->open(QStringLiteral("bt"), labelXml());
        PrinterWorld::writeOptions(1);
        child<QRadioButton>("bluetoothRadioButton")->click();
        QVERIFY(LoadBluetoothDevice::getInstance()->isConnected());
        QVERIFY(!m_rig->printButton()->isEnabled()); // no printer chosen yet
        QCOMPARE(searchAndPick(), QStringList{"Hx 300"});
        QCOMPARE(child<QLabel>("itemTextLabel")->text(), QStringLiteral("Hx 300"));
        QCOMPARE(LoadBluetoothDevice::getInstance()->getAddress(), Q_UINT64_C(0xAABBCCDDEE01));
        QVERIFY(m_rig->printButton()->isEnabled());
        // The search's own connect has come up.
        QTRY_VERIFY_WITH_TIMEOUT(LoadBluetoothDevice::getInstance()->checkConnection(0xCCDDEE01u, 0xAABBu), 10000);
        QSignalSpy over(PrintRender::getInstance(), &PrintRender::printOverSignal);
        QSignalSpy failed(PrintRender::getInstance(), &PrintRender::printFailedSignal);
        m_rig->printButton()->click();
        QVERIFY(waitForSignals(over, 1, 30000));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(m_link->lastAddress(), std::uint64_t(0xAABBCCDDEE01));
        const QByteArray received = pending(m_link->peer());
        QVERIFY2(received.contains("PRINT 1,1"), received.left(200).constData());
        QTRY_VERIFY(dialog->isEnabled());
    }
};

TESSRA_TEST(BluetoothPrintTest)

#include "BluetoothPrintTest.moc"
