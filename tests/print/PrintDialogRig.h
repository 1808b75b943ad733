/*
 * Shared fixtures for print-dialog tests. PrinterWorld is a process-wide singleton that starts a
 * private cupsd with the queues HX-A1 and HX-B2 and plugs one fake USB printer, reporting through
 * ready and error when a step fails. Tests can unplug, close or restore parts of it and choose the
 * current printer. PrintDialogRig opens PrintManagement wired to the PrintRender, PrintScene and
 * PrinterManager singletons, and its destructor closes the dialog and stops printing.
 * loadDataSource writes a comma-separated file and loads it as a data source.
 */
#pragma once

#include "CupsTestServer.h"
#include "DatabaseManager.h"
#include "IOManager.h"
#include "LoadUsbDevice.h"
#include "PrintManagement.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "PrinterManager.h"
#include "TestLabelDocument.h"
#include "UsbFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// The printers every print-dialog test sees: a private cupsd with two label
// queues and one USB printer on a fake sysfs tree, answering status queries
// over a pty.
class PrinterWorld
{
public:
    // Name under which the plugged USB printer is chosen.
    static constexpr const char *kUsbName = "HX-T1(USB)";

    // Made on first use and taken down while the application still stands
    // (the USB layer reports its last rescan through Qt signals).
    static PrinterWorld &instance()
    {
        // Registered with qAddPostRoutine, so the world is deleted from the QCoreApplication
        // destructor and the pointer reset.
        if (!s_world) {
            s_world = new PrinterWorld;
            qAddPostRoutine([] {
                delete s_world;
                s_world = nullptr;
            });
        }
        return *s_world;
    }
    // False when the constructor stopped early; error then gives the reason.
    bool ready() const { return m_ready; }
    QString error() const { return m_error; }
    // Valid only after plugUsb and until closeUsb.
    FakeUsbPrinter &usb() { return *m_printer; }
    UsbFixture &fixture() { return *m_usb; }

    void plugUsb()
    {
        // Closes the previous pty before plugging again, so only one fake printer answers.
        m_printer.reset();
        const QString path = m_usb->sysfs().addDevice(0, 0x0483, 1, "HX-T1");
        m_printer = std::make_unique<FakeUsbPrinter>(path, FakeUsbPrinter::Pty);
        UsbFixture::rescan();
    }
    // The printer's end closes; the device stays listed, as a printer that
    // was switched off between two status reads.
    void closeUsb() { m_printer.reset(); }
    CupsTestServer &cups() { return m_cups; }
    void unplugUsb()
    {
        // Removes the sysfs entry under the same first argument 0 that plugUsb adds, then rescans;
        // the printer object itself is kept.
        m_usb->sysfs().removeDevice(0);
        UsbFixture::rescan();
    }
    // The two queues and the USB printer back, after a test took them away.
    bool restore()
    {
        // Re-adds both queues; any failure returns false before the USB printer is plugged.
        for (const char *queue : {"HX-A1", "HX-B2"})
            if (!m_cups.addQueue(queue, CupsTestServer::ppd("Tessra", queue, 203)))
                return false;
        plugUsb();
        PrinterManager::getInstance()->getAvailablePrinterNamesSlot();
        // True only when exactly the two driver queues are listed after the refresh.
        return PrinterManager::getInstance()->getPrinterList(PrinterManager::DriverPrinters).size() == 2;
    }
    static void choose(const QString &name, int method)
    {
        // Through an empty name, so the USB layer restarts its status poll.
        PrinterManager *printers = PrinterManager::getInstance();
        // The print method is set before the name.
        printers->setPrintMethod(method);
        printers->setCurrentPrinterName(QString());
        printers->setCurrentPrinterName(name);
    }
    // Until the USB layer published the printer's status on the value board.
    static bool waitForStatus(int status)
    {
        // Polls every 10 ms for at most 500 rounds, about 5 s, then reports whether the status
        // matched.
        for (int i = 0; i < 500 && UsbFixture::boardStatus() != status; ++i)
            QTest::qWait(10);
        return UsbFixture::boardStatus() == status;
    }
    static void writeOptions(int printoperate, int printtablechecked = 1, int language = 1, int unit = 0)
    {
        // Arguments go in the order language, 1, printoperate, 0, printtablechecked, unit.
        IOManager::instance()->writeOptionConfig(language, 1, printoperate, 0, printtablechecked, unit);
    }

private:
    PrinterWorld()
    {
        // Each failing step stores its reason and returns, leaving m_ready false.
        if (!CupsTestServer::isAvailable()) {
            m_error = "cups-daemon and cups-client are needed";
            return;
        }
        if (!m_cups.start()) {
            m_error = m_cups.errorText();
            return;
        }
        for (const char *queue : {"HX-A1", "HX-B2"})
            if (!m_cups.addQueue(queue, CupsTestServer::ppd("Tessra", queue, 203))) {
                m_error = m_cups.errorText();
                return;
            }
        m_usb = std::make_unique<UsbFixture>();
        plugUsb();
        PrinterManager *printers = PrinterManager::getInstance();
        // The spy exists before the list is asked for, so a change signal from that call is
        // caught; the wait lasts at most 10 s.
        QSignalSpy listed(printers, &PrinterManager::printerListChangedSignal);
        printers->getPrinterList(PrinterManager::DriverPrinters);
        listed.wait(10000);
        // Ready needs both queues listed and the pty printer ready.
        m_ready = printers->getPrinterList(PrinterManager::DriverPrinters).size() == 2 && m_printer->isReady();
        if (!m_ready)
            m_error = "the printers did not come up";
    }

    // Owned through the post routine registered in instance.
    static inline PrinterWorld *s_world = nullptr;
    CupsTestServer m_cups;
    std::unique_ptr<UsbFixture> m_usb;
    std::unique_ptr<FakeUsbPrinter> m_printer;
    bool m_ready = false;
    QString m_error;
};

// Opens the print dialog the way the main window does: engine signals to the
// dialog first, the engine fills it, then the dialog's signals to the engine,
// the preview scene and the printer layer.
class PrintDialogRig
{
public:
    // Guarded pointer that becomes null when the dialog is deleted; close polls it.
    QPointer<PrintManagement> dialog;

    PrintManagement *open(const QString &key, const QString &xml, const QString &name = QStringLiteral("label"))
    {
        PrintRender *engine = PrintRender::getInstance();
        auto *d = new PrintManagement(nullptr);
        dialog = d;
        // Engine-to-dialog connections come before initData, so any of these signals that initData
        // emits reach the dialog.
        QObject::connect(engine, &PrintRender::printOverSignal, d, &PrintManagement::restoreAfterPrint);
        QObject::connect(engine, &PrintRender::onlyFixeddata, d, &PrintManagement::setTabViewVisable);
        QObject::connect(engine, &PrintRender::setLabelSizeSignal, d, &PrintManagement::setLabelSizeSlot);
        QObject::connect(engine, &PrintRender::setLabelColumnSignal, d, &PrintManagement::setLabelColumnSlot);
        QObject::connect(engine, &PrintRender::initCopiesAndGroupsSignal, d,
                         &PrintManagement::initCopiesAndGroupsSlot);
        QObject::connect(engine, &PrintRender::initPrintMemoryParamSignal, d,
                         &PrintManagement::initPrintMemoryParamSlot);
        // The int and bool overload is picked explicitly and forwarded through a lambda.
        QObject::connect(engine, QOverload<int, bool>::of(&PrintRender::addVariablePrintPageSignal), d,
                         [d](int variables, bool show) { d->addVariablePrintPage(variables, show); });
        QObject::connect(engine, &PrintRender::addVariableListSignal, d, &PrintManagement::addVariableListSlot);
        QObject::connect(engine, &PrintRender::addTablePrintPageSignal, d, &PrintManagement::addTablePrintPage);
        QObject::connect(engine, &PrintRender::showOutputFileSignal, d, &PrintManagement::showOutputFileSlot);
        d->move(60, 40);
        d->show();
        engine->initData(0, key, xml, TestLabelDocument::kDpi, TestLabelDocument::kDpi, QVariantMap());
        // The preview scene's first view, as the main window hands it over.
        PrintScene *preview = PrintScene::getInstance();
        // Reuses the scene's first view when one exists; otherwise a new view is made as a child
        // of the dialog.
        QGraphicsView *view = preview->views().isEmpty() ? new QGraphicsView(preview, d) : preview->views().first();
        d->addPreviewView(view);
        d->setOutputFilePath(name, QStringLiteral("File Name:") + name);

        // The remaining connections are made after the engine filled the dialog.
        QObject::connect(engine, &PrintRender::rectifyNumber, d, &PrintManagement::on_printNumberSpinBox_valueChanged);
        QObject::connect(engine, &PrintRender::rectifyNumber, d, &PrintManagement::setDataBaseBtn);
        QObject::connect(engine, &PrintRender::currentIndexSignal, d, &PrintManagement::changepageSpinBoxPage);
        QObject::connect(engine, &PrintRender::leftRecord, d, &PrintManagement::setLeftRecordValid);
        QObject::connect(engine, &PrintRender::rightRecord, d, &PrintManagement::setRightRecordValid);
        QObject::connect(LoadUsbDevice::getInstance(), &LoadUsbDevice::printerCountChangedSignal, d,
                         &PrintManagement::printerListChanged);
        QObject::connect(d, &PrintManagement::on_printToolButton_signal, engine, &PrintRender::renderPrint);
        QObject::connect(d, &PrintManagement::on_printNumberSpinBox_valueChanged_signal, engine,
                         &PrintRender::setRenderNumber);
        QObject::connect(d, &PrintManagement::on_tablePrint_valueChange_signal, engine,
                         &PrintRender::setTablePrintList);
        QObject::connect(d, &PrintManagement::on_printModeChange, engine, &PrintRender::setPrintMode);
        QObject::connect(d, &PrintManagement::updateCopiesAndGroupsSignal, engine,
                         &PrintRender::updateCopiesAndGroupsSlot);
        QObject::connect(d, &PrintManagement::on_pageSpinBox_textEdited_signal, engine,
                         &PrintRender::setCurrentIndex);
        QObject::connect(d, &PrintManagement::on_zoomOutBtn_signal, PrintScene::getInstance(), &PrintScene::viewzoomIn);
        QObject::connect(d, &PrintManagement::on_zoomInBtn_signal, PrintScene::getInstance(), &PrintScene::viewzoomOut);
        QObject::connect(d, &PrintManagement::on_fitWindowBtn_signal, PrintScene::getInstance(),
                         &PrintScene::viewzoomFit);
        QObject::connect(d, &PrintManagement::printerChanged, PrinterManager::getInstance(),
                         &PrinterManager::currentPrinterChangedSlot);
        // Only warns, so a test still runs when the window was not exposed.
        if (!QTest::qWaitForWindowExposed(d))
            qWarning("The print dialog was not exposed.");
        return d;
    }

    void close()
    {
        if (dialog) {
            dialog->setEnabled(true);
            dialog->onClose();
        }
        // Pops every override cursor, since they stack.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // Waits up to 50 × 10 ms for the dialog to be deleted.
        for (int i = 0; i < 50 && dialog; ++i)
            QTest::qWait(10);
        PrintRender *engine = PrintRender::getInstance();
        // Stops any job still running on the engine once the dialog is gone.
        engine->stopPrinting();
    }
    // Closing on destruction leaves no dialog open after a failed test.
    ~PrintDialogRig() { close(); }

    // Looks a child up by object name; null when the dialog has none of that name.
    template <class W> W *child(const char *name) const { return dialog->findChild<W *>(QLatin1String(name)); }
    QComboBox *printers() const { return child<QComboBox>("driverCombox"); }
    QToolButton *printButton() const { return child<QToolButton>("printToolButton"); }
    // Dereferences the result, so the dialog must hold a pageLabel.
    QString pageLabel() const { return child<QLabel>("pageLabel")->text(); }
    QStringList printerTexts() const
    {
        QStringList texts;
        for (int i = 0; i < printers()->count(); ++i)
            texts << printers()->itemText(i);
        return texts;
    }
};

// A comma-separated data file loaded as the data source of key.
inline bool loadDataSource(const QString &key, const QString &path, const QByteArray &text)
{
    QFile file(path);
    // A short write counts as failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    DatabaseManager *data = DatabaseManager::instance();
    QSignalSpy finished(data, &DatabaseManager::loadDatabaseFinishedSignal);
    // Loads with the comma as separator; any nonzero result is a failure.
    if (data->loadDbFileSlot(key, path, 0, 1, QStringLiteral(",")) != 0)
        return false;
    // Waits up to 20 s for the finished signal; records already present count as success even when
    // the signal did not arrive during the wait.
    return finished.wait(20000) || data->getRecordCount(key) > 0;
}
