/*
 * Drives BluetoothDialog against a FakeBluetoothService installed in the LoadBluetoothDevice
 * singleton. Discovery and connect-status reports are fed through the layer's static callbacks.
 * Each test opens the dialog with open() and then checks the page shown, the title, the list
 * entries, the bluetoothChangedSignal spy and the scans, connects and disconnects the fake
 * records. init installs a fresh fake and clears the chosen device. cleanup deletes the dialog
 * before it unbinds and deletes the fake, so no later report reaches a freed service. shoot()
 * saves a screenshot of each page under the tests folder.
 */
#include "BluetoothCauseWidget.h"
#include "BluetoothDialog.h"
#include "FakeBluetoothService.h"
#include "LoadBluetoothDevice.h"
#include "TestRegistry.h"
#include "TitleWidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Every test reaches this one singleton, whose state outlives each test, so init has to reset it.
LoadBluetoothDevice *layer()
{
    return LoadBluetoothDevice::getInstance();
}

// Two 48-bit addresses that found() and status() split into 32-bit halves; kFirst gives low
// 0xCCDDEEFF and high 0xAABB.
const unsigned long long kFirst = Q_UINT64_C(0xAABBCCDDEEFF);
const unsigned long long kSecond = Q_UINT64_C(0x112233445566);

// Reports a discovered device the way the library callback does, with last argument 1 for a found
// entry.
void found(const char *name, unsigned long long address)
{
    LoadBluetoothDevice::onDiscoveryReport(name, unsigned(address & 0xFFFFFFFFu), unsigned(address >> 32), 1);
}

// A null name with a zero address and last argument 0 is the end-of-scan report; the dialog only
// leaves the searching page once it arrives.
void scanEnds()
{
    LoadBluetoothDevice::onDiscoveryReport(nullptr, 0, 0, 0);
}

// Reports a connect status for an address; the tests use 1 and 7 as values that keep the
// connecting page, 0 for success and 2 for failure.
void status(unsigned long long address, int value)
{
    LoadBluetoothDevice::onConnectStatus(unsigned(address & 0xFFFFFFFFu), unsigned(address >> 32), value);
}

// Inverse of the split in found(): high 0xAABB and low 0xCCDDEEFF rebuild kFirst.
unsigned long long connectedAddress(const FakeBluetoothService::Connect &connect)
{
    return (quint64(connect.high) << 32) | connect.low;
}

// Creates the folder if it is absent so that image.save in shoot() can succeed.
QString screenshotPath(const QString &name)
{
    const QString folder = QStringLiteral(TESSRA_BIN_DIR "/../tests/bluetooth/screenshots");
    QDir().mkpath(folder);
    return folder + "/" + name + ".png";
}

} // namespace

class BluetoothDialogTest : public QObject
{
    Q_OBJECT

    FakeBluetoothService *m_fake = nullptr;
    // A QPointer, so a test can watch the dialog delete itself after it closes; the pointer then
    // reads null instead of dangling.
    QPointer<BluetoothDialog> m_dialog;
    // Records each bluetoothChangedSignal with its name and address arguments.
    std::unique_ptr<QSignalSpy> m_changes;

    // Both helpers find children by object name, so renaming those widgets in the dialog breaks
    // every lookup here.
    QListWidget *list() const { return m_dialog->findChild<QListWidget *>("bluetoothListWidget"); }
    QString title() const { return m_dialog->findChild<TitleWidget *>("titleWidget")->titleText(); }

    // The opener's order: page 0, then a search.
    void open()
    {
        // The spy must exist before researchSlot runs, so the change signal from clearing the
        // chosen device is counted.
        m_dialog = new BluetoothDialog;
        m_changes = std::make_unique<QSignalSpy>(m_dialog.data(), &BluetoothDialog::bluetoothChangedSignal);
        m_dialog->setPage(BluetoothDialog::SearchingPage);
        m_dialog->researchSlot();
        m_dialog->show();
        // Waiting for exposure gives grab() and the mouse clicks real geometry.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    }

    // Both printers share a name, so only the address stored in each item tells them apart.
    void listTwoPrinters()
    {
        found("Hx 300", kFirst);
        found("Hx 300", kSecond);
        scanEnds();
    }

    // Clicks the centre of the row's visual rect on the viewport, as a user would, rather than
    // setting the current item in code.
    void clickEntry(int row)
    {
        QListWidgetItem *item = list()->item(row);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
    }

    void shoot(const QString &name)
    {
        // Flushes pending paints so the grab shows the page just switched to.
        QApplication::processEvents();
        const QImage image = m_dialog->grab().toImage();
        QVERIFY(image.save(screenshotPath(name)));
    }

private slots:
    // Loads the application style sheet so screenshots match the real look; a missing resource is
    // ignored.
    void initTestCase()
    {
        QFile sheet(QStringLiteral(":/qss/default.qss"));
        if (sheet.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    }

    // A fresh fake per test keeps recorded scans, connects and disconnects from carrying over.
    // Clearing the device makes each test start with no chosen printer.
    void init()
    {
        m_fake = new FakeBluetoothService;
        layer()->setInterface(m_fake);
        layer()->setDevice(QString(), 0, 0);
    }

    void cleanup()
    {
        // The order matters: the dialog and spy go first, and the layer drops its interface before
        // the fake is deleted.
        delete m_dialog.data();
        m_changes.reset();
        layer()->setInterface(nullptr);
        delete m_fake;
        m_fake = nullptr;
    }

    void aSearchListsEveryPrinterWithItsAddress()
    {
        open();
        QCOMPARE(m_fake->scans.load(), 1);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::SearchingPage));
        QCOMPARE(title(), QString("Search"));
        // Opening resets the chosen device once, to an empty name and address 0, and the list
        // stays disabled until the scan ends.
        QCOMPARE(m_changes->count(), 1);
        QCOMPARE(m_changes->at(0).at(0).toString(), QString());
        QCOMPARE(m_changes->at(0).at(1).toULongLong(), 0ull);
        QVERIFY(!list()->isEnabled());
        shoot("searching");
        listTwoPrinters();
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ListPage));
        QVERIFY(list()->isEnabled());
        QCOMPARE(list()->count(), 2);
        QCOMPARE(list()->item(0)->text(), QString("Hx 300"));
        QCOMPARE(list()->item(1)->text(), QString("Hx 300"));
        // Each entry carries its full address under Qt::UserRole + 1.
        QCOMPARE(list()->item(0)->data(Qt::UserRole + 1).toULongLong(), kFirst);
        QCOMPARE(list()->item(1)->data(Qt::UserRole + 1).toULongLong(), kSecond);
        QVERIFY(!list()->item(0)->icon().isNull());
        QVERIFY(m_fake->connects.isEmpty());
        shoot("list");
    }

    void anEmptySearchOffersItsReasons()
    {
        open();
        // An end report with nothing found before it leads to the not-found page.
        scanEnds();
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::NotFoundPage));
        QCOMPARE(title(), QString("Search"));
        shoot("not-found");
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("viewReasonBtn"), Qt::LeftButton);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ScanCausePage));
        QCOMPARE(title(), QString("View Reason"));
        auto *cause = m_dialog->findChild<BluetoothCauseWidget *>("scanCausePage");
        QCOMPARE(cause->findChild<QLabel *>("statusLabel1")->text(), QString("Printer Not Found"));
        QCOMPARE(cause->findChild<QLabel *>("showTipIconLabel")->styleSheet(),
                 QString("#showTipIconLabel{border-image:url(:/pcicon/printericon/printer1.png);}"));
        shoot("scan-reasons");
        // "Re-search" on the help page starts over.
        QTest::mouseClick(cause->findChild<QPushButton *>("researchBtn"), Qt::LeftButton);
        // A second recorded scan shows that the help page's button starts a new search.
        QCOMPARE(m_fake->scans.load(), 2);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::SearchingPage));
        QCOMPARE(title(), QString("Search"));
    }

    void aClickConnectsAndASuccessClosesAfterThreeSeconds()
    {
        open();
        listTwoPrinters();
        // Drops the change signal from the first search, so only the click's change is counted.
        m_changes->clear();
        clickEntry(1);
        QCOMPARE(m_fake->connects.size(), 1);
        QCOMPARE(connectedAddress(m_fake->connects[0]), kSecond);
        // A connect started from the dialog passes a false wait flag.
        QVERIFY(!m_fake->connects[0].wait);
        QCOMPARE(m_changes->count(), 1);
        QCOMPARE(m_changes->at(0).at(0).toString(), QString("Hx 300"));
        QCOMPARE(m_changes->at(0).at(1).toULongLong(), kSecond);
        QCOMPARE(layer()->getAddress(), kSecond);
        QCOMPARE(layer()->getDeviceName(), QString("Hx 300"));
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ConnectingPage));
        shoot("connecting");
        // Statuses 1 and 7 leave the connecting page in place; only 0 moves to the connected page
        // and starts the close timer.
        status(kSecond, 1);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ConnectingPage));
        status(kSecond, 7);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ConnectingPage));
        // Started just before the success report, so the elapsed time measures the delay until the
        // dialog deletes itself.
        QElapsedTimer clock;
        clock.start();
        status(kSecond, 0);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ConnectedPage));
        QCOMPARE(m_dialog->findChild<QLabel *>("textLabel")->text(), QString("Connection successful"));
        QVERIFY(m_dialog->isTimerActive());
        shoot("connected");
        // Allows up to 6 s for the dialog to close and be deleted, then requires at least 2800 ms
        // to have passed, a margin under three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog.isNull(), 6000);
        QVERIFY2(clock.elapsed() >= 2800, qPrintable(QString::number(clock.elapsed())));
        // Closing after a success keeps the connection and the stored address.
        QVERIFY(m_fake->disconnects.isEmpty());
        QCOMPARE(layer()->getAddress(), kSecond);
    }

    void aFailureStopsTheTimerAndKeepsTheDialog()
    {
        open();
        listTwoPrinters();
        clickEntry(0);
        // The success starts the close timer first, so the failure that follows must stop it.
        status(kFirst, 0);
        QVERIFY(m_dialog->isTimerActive());
        status(kFirst, 2);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ConnectCausePage));
        QCOMPARE(title(), QString("View Reason"));
        QVERIFY(!m_dialog->isTimerActive());
        auto *cause = m_dialog->findChild<BluetoothCauseWidget *>("connectCausePage");
        QCOMPARE(cause->findChild<QLabel *>("statusLabel1")->text(), QString("Printer Connection Failure"));
        shoot("connect-reasons");
        // Waiting past the three-second delay shows that the stopped timer never closes the
        // dialog.
        QTest::qWait(3500);
        QVERIFY(!m_dialog.isNull());
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ConnectCausePage));
    }

    void reSearchDisconnectsThePickedPrinterFirst()
    {
        open();
        listTwoPrinters();
        clickEntry(0);
        status(kFirst, 2);
        m_changes->clear();
        QSignalSpy connects(layer(), &LoadBluetoothDevice::connectStatusSignal);
        auto *cause = m_dialog->findChild<BluetoothCauseWidget *>("connectCausePage");
        // Re-search from the connect failure page disconnects the picked address once, resets the
        // chosen device with one change signal, empties the list and scans again, all without a
        // new connect.
        QTest::mouseClick(cause->findChild<QPushButton *>("researchBtn"), Qt::LeftButton);
        QCOMPARE(m_fake->disconnects.size(), 1);
        QCOMPARE(connectedAddress(m_fake->disconnects[0]), kFirst);
        QCOMPARE(m_changes->count(), 1);
        QCOMPARE(m_changes->at(0).at(0).toString(), QString());
        QCOMPARE(m_changes->at(0).at(1).toULongLong(), 0ull);
        QCOMPARE(list()->count(), 0);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::SearchingPage));
        QCOMPARE(m_fake->scans.load(), 2);
        QCOMPARE(m_fake->connects.size(), 1);
    }

    void pickingAnotherPrinterDisconnectsThePreviousOne()
    {
        open();
        listTwoPrinters();
        clickEntry(0);
        // Back on the list (a later scan end shows it again), the user picks the other.
        scanEnds();
        // Picking the second entry disconnects the first address before connecting the second.
        clickEntry(1);
        QCOMPARE(m_fake->disconnects.size(), 1);
        QCOMPARE(connectedAddress(m_fake->disconnects[0]), kFirst);
        QCOMPARE(m_fake->connects.size(), 2);
        QCOMPARE(connectedAddress(m_fake->connects[1]), kSecond);
    }

    // Focus alone (Tab into the list makes its first entry current) chooses
    // nothing; the user's key or click does.
    void tabIntoAFullListConnectsNothing()
    {
        open();
        listTwoPrinters();
        m_changes->clear();
        QApplication::setActiveWindow(m_dialog);
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        // The close button may not accept focus; in that case focus is set on the list directly,
        // so the test reaches the list either way.
        auto *close = m_dialog->findChild<QWidget *>("titleCloseBtn");
        if (close && close->focusPolicy() != Qt::NoFocus) {
            close->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(close, Qt::Key_Tab);
        }
        if (!list()->hasFocus())
            list()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list()->hasFocus());
        // Tab focus makes row 0 current; the checks that follow show that becoming current sends
        // no connect and no change signal.
        QVERIFY2(list()->currentItem(), "the list made an entry current on focus");
        QCOMPARE(list()->currentRow(), 0);
        QApplication::processEvents();
        QVERIFY(m_fake->connects.isEmpty());
        QCOMPARE(m_changes->count(), 0);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ListPage));

        // Space on the current entry is a user choice, so it connects to row 0.
        QTest::keyClick(list(), Qt::Key_Space);
        QCOMPARE(m_fake->connects.size(), 1);
        QCOMPARE(connectedAddress(m_fake->connects[0]), kFirst);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ConnectingPage));
        // The same entry chosen again is no new connect.
        scanEnds();
        // Space again on the entry already picked does not connect again.
        QTest::keyClick(list(), Qt::Key_Space);
        QCOMPARE(m_fake->connects.size(), 1);
        // Moving down to row 1 with a key is a new choice: it disconnects the first printer and
        // connects the second.
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(m_fake->connects.size(), 2);
        QCOMPARE(connectedAddress(m_fake->connects[1]), kSecond);
        QCOMPARE(m_fake->disconnects.size(), 1);
    }

    void aClickOnTheEntryFocusMadeCurrentConnects()
    {
        open();
        listTwoPrinters();
        list()->setFocus(Qt::TabFocusReason);
        // A synthetic FocusIn with a tab reason makes row 0 current even without an active window,
        // so the click below lands on an entry that is already current and must still connect.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list(), &focusIn);
        QCOMPARE(list()->currentRow(), 0);
        QVERIFY(m_fake->connects.isEmpty());
        clickEntry(0);
        QCOMPARE(m_fake->connects.size(), 1);
        QCOMPARE(connectedAddress(m_fake->connects[0]), kFirst);
    }

    void aConnectThatCannotStartShowsTheFailurePage()
    {
        open();
        listTwoPrinters();
        // A connect result of -1 means the connect could not start, and the dialog goes straight
        // to the failure page.
        m_fake->connectResult = -1;
        clickEntry(0);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::ConnectCausePage));
    }

    void withoutTheLibraryTheSearchPageStays()
    {
        // With no interface bound, no scan starts and no end report comes, so the searching page
        // is still shown after 100 ms.
        layer()->setInterface(nullptr);
        open();
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::SearchingPage));
        QTest::qWait(100);
        QCOMPARE(m_dialog->currentPage(), int(BluetoothDialog::SearchingPage));
        QCOMPARE(m_fake->scans.load(), 0);
    }

    void theCloseButtonClosesAtAnyTime()
    {
        open();
        listTwoPrinters();
        // The close button deletes the dialog even while the list is shown.
        QTest::mouseClick(m_dialog->findChild<QWidget *>("titleCloseBtn"), Qt::LeftButton);
        QTRY_VERIFY(m_dialog.isNull());
    }
};

// Registers the class with the project's test runner.
TESSRA_TEST(BluetoothDialogTest)
#include "BluetoothDialogTest.moc"
