/*
 * Checks the texts the print and export dialogs build, in English and Chinese: the connection
 * button's wording for driver and USB printers, the page counter, the label size in inches, and a
 * whole Chinese dialog with a USB printer and a data source. Each row chooses a printer, then
 * open() sets the language in both the option manager and the written options and builds a fresh
 * PrintDialogRig on a fixed 60 x 40 mm label. cleanup drops the rig and restores language code 1
 * and default options, so one row's language cannot leak into the next.
 */
#include "PrintDialogRig.h"

#include "ExportFileDialog.h"
#include "OptionManager.h"
#include "TestRegistry.h"

#include <QDir>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Only this string selects Chinese; any other language maps to code 1.
const QString kChinese = QStringLiteral("zh");

int languageCode(const QString &language)
{
    // 'zh' gives 0 and 'en' gives 1; the same code goes to setLanguage and to writeOptions.
    return language == kChinese ? 0 : 1;
}

QString fixedLabel()
{
    // A 60 x 40 mm label with one filled rectangle and no data fields, for the tests that need no
    // data source.
    TestLabelDocument label(60, 40);
    label.addFilledRect(QRectF(4, 4, 20, 10));
    return label.xml();
}

} // namespace

// The texts the print and export dialogs put together from their parts, each
// made by the dialog's own code, in English and in Chinese.
class PrintDialogTextsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrintDialogRig> m_rig;

    PrintManagement *open(const QString &language, int unit = 0)
    {
        // The language is set before the rig exists, so the dialog is built with its texts in it;
        // assigning m_rig destroys any dialog left from before.
        OptionManager::instance()->setLanguage(languageCode(language));
        // unit goes to the written options; labelSizeInInches passes 1 to get inches.
        PrinterWorld::writeOptions(0, 1, languageCode(language), unit);
        m_rig = std::make_unique<PrintDialogRig>();
        return m_rig->open(QStringLiteral("texts-fixed"), fixedLabel());
    }

private slots:
    void initTestCase()
    {
        PrinterWorld &world = PrinterWorld::instance();
        QVERIFY2(world.ready(), qPrintable(world.error()));
    }
    void cleanup()
    {
        // The dialog is destroyed first, then language and options are reset, so a Chinese row
        // leaves no Chinese state behind.
        m_rig.reset();
        OptionManager::instance()->setLanguage(1);
        PrinterWorld::writeOptions(0);
    }

    // The connection button says how the chosen printer is reached, and
    // follows another choice in the list.
    void connectionNamesThePrintersWay_data()
    {
        // Each row: the printer chosen before opening with its method, the button text expected
        // for it, then a second printer picked in the combo box and the text that must follow it.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("otherPrinter");
        QTest::addColumn<QString>("otherText");
        const QString usb = PrinterWorld::kUsbName;
        QTest::newRow("CUPS queue") << "en" << "HX-A1" << 0 << "Print via driver" << usb << "Print via USB";
        // The reverse of the first row: from the USB printer to a driver queue.
        QTest::newRow("USB printer") << "en" << usb << 1 << "Print via USB"
                                     << "HX-B2" << "Print via driver";
        QTest::newRow("CUPS queue, Chinese") << "zh" << "HX-A1" << 0 << QString::fromUtf8("通过驱动打印") << usb
                                             << QString::fromUtf8("通过 USB 打印");
    }
    void connectionNamesThePrintersWay()
    {
        QFETCH(QString, language);
        QFETCH(QString, printer);
        QFETCH(int, method);
        QFETCH(QString, text);
        QFETCH(QString, otherPrinter);
        QFETCH(QString, otherText);
        // The printer is chosen before open so the dialog starts with it selected, which the first
        // comparison checks.
        PrinterWorld::choose(printer, method);
        open(language);
        auto *connection = m_rig->child<QRadioButton>("usbRadioButton");
        QCOMPARE(m_rig->printers()->currentText(), printer);
        QCOMPARE(connection->text(), text);
        // Picking another entry in the combo box must update the connection text without reopening
        // the dialog.
        m_rig->printers()->setCurrentIndex(m_rig->printers()->findText(otherPrinter));
        QCOMPARE(connection->text(), otherText);
    }

    // The page counter: words of English apart, Chinese run on.
    void pageCounter_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("three") << "en" << 3 << "Total 3 Page";
        QTest::newRow("twelve") << "en" << 12 << "Total 12 Page";
        QTest::newRow("three, Chinese") << "zh" << 3 << QString::fromUtf8("共3页");
    }
    void pageCounter()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, text);
        PrinterWorld::choose(QStringLiteral("HX-A1"), PrinterManager::DriverMethod);
        open(language);
        // The copies spin box drives the page label; 12 must read 'Total 12 Page' in English.
        m_rig->child<QSpinBox>("printNumberSpinBox")->setValue(count);
        QCOMPARE(m_rig->pageLabel(), text);
        // The export dialog's counter is the same text.
        ExportFileDialog exporting;
        exporting.setPageLabel(count);
        QCOMPARE(exporting.findChild<QLabel *>("pageLabel")->text(), text);
    }

    // A 60 x 40 mm label in inches: one unit, one case, in both languages.
    void labelSizeInInches_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        // 60 mm / 25.4 = 2.362 and 40 mm / 25.4 = 1.575, shown with two decimals as 2.36 and 1.57.
        QTest::newRow("English") << "en" << "Label Size: 2.36in*1.57in";
        QTest::newRow("Chinese") << "zh" << QString::fromUtf8("标签尺寸：2.36in*1.57in");
    }
    void labelSizeInInches()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        PrinterWorld::choose(QStringLiteral("HX-A1"), PrinterManager::DriverMethod);
        open(language, 1);
        QCOMPARE(m_rig->child<QLabel>("fileSize")->text(), text);
    }

    // The whole dialog in Chinese with a USB printer and a data source, as a
    // user sees it: the record page is named after the data itself (its sheet
    // or file), every text of the dialog's own is Chinese.
    void chineseDialogWithUsbAndData()
    {
        // Chinese is set directly rather than through open(), because this test also needs a data
        // source and a USB printer chosen by the command method.
        OptionManager::instance()->setLanguage(0);
        PrinterWorld::writeOptions(0, 1, 0, 0);
        PrinterWorld::choose(PrinterWorld::kUsbName, PrinterManager::CommandMethod);
        // The CSV is named Items.csv so the record tab's title can be compared with the sheet name
        // stored for the source.
        QVERIFY(loadDataSource(QStringLiteral("texts-data"), m_folder.filePath("Items.csv"),
                               "name,copies\nalpha,1\nbeta,2\n"));
        TestLabelDocument label(60, 40);
        label.addText(QRectF(4, 4, 40, 8), QStringLiteral("1"));
        m_rig = std::make_unique<PrintDialogRig>();
        PrintManagement *dialog = m_rig->open(QStringLiteral("texts-data"), label.xml(), QStringLiteral("items"));
        QCOMPARE(m_rig->child<QRadioButton>("usbRadioButton")->text(), QString::fromUtf8("通过 USB 打印"));
        auto *tabs = m_rig->child<QTabWidget>("tablePrintWidget");
        // One data source gives exactly one tab, titled with the sheet name DatabaseManager keeps
        // for it.
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), DatabaseManager::instance()->getSheetName(QStringLiteral("texts-data")));
        QCOMPARE(m_rig->child<QLabel>("printLabel")->text(), QString::fromUtf8("打印机"));
        // Waits for painting, then grabs the dialog's frame from the screen it is on; this shot is
        // only saved as an artifact, nothing is checked against it.
        QTest::qWait(400);
        const QRect area = dialog->frameGeometry();
        const QImage shot =
            dialog->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
        QVERIFY(shot.save(QStringLiteral(TESSRA_ARTIFACT_DIR "/print-dialog-chinese.png")));
        // The dialog is dropped before the source it reads from is removed.
        m_rig.reset();
        DatabaseManager::instance()->removeData(QStringLiteral("texts-data"));
    }

private:
    // Holds Items.csv for the data-source test.
    QTemporaryDir m_folder;
};

TESSRA_TEST(PrintDialogTextsTest)
#include "PrintDialogTextsTest.moc"
