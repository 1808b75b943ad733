/*
 * Checks how InstructionProperty reads and writes per-device printer settings, kept as
 * PropertyItem elements in one XML file at InstructionProperty::filePath(). Each test writes or
 * damages that file directly through the small helpers, calls readProperty or writeProperty on
 * InstructionProperty objects, and compares the return codes 0 and -1, the records or the raw file
 * text. cleanup deletes the file and any set-aside copies after each test, so the next one starts
 * without them. The tests cover defaults, the exact text of a first write, replacing or appending
 * by devicePath, keeping unknown content, recovering from damaged files, an unwritable folder and
 * concurrent writers with a reader.
 */
#include "InstructionProperty.h"
#include "PrinterPropertyInfo.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <unistd.h>
#include <thread>

// Lets PrinterPropertyInfo be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(PrinterPropertyInfo)

namespace {

// Truncates, so a shorter document fully replaces a longer one left by an earlier step.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty text.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only path and density are set; every other field keeps PrinterPropertyInfo's defaults, which the
// first-write test shows as speed 5, mediumType 1, paperGap 2, printerDpi 8 and so on.
PrinterPropertyInfo record(const QString &path, int density)
{
    PrinterPropertyInfo info;
    info.devicePath = path;
    info.density = density;
    return info;
}

// Lists the copies set aside beside the settings file; only names that go on past
// "PrinterProperty.xml." match the pattern.
QStringList asideFiles()
{
    return QFileInfo(InstructionProperty::filePath()).dir().entryList({"PrinterProperty.xml.*"}, QDir::Files);
}

} // namespace

class InstructionPropertyTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and data row, so files from one row cannot change the next
    // row's result.
    void cleanup()
    {
        QFile::remove(InstructionProperty::filePath());
        for (const QString &name : asideFiles())
            QFile::remove(QFileInfo(InstructionProperty::filePath()).dir().filePath(name));
    }

    // Reading what a file holds: the record, or -1 with the defaults kept.
    void readsStoredRecords_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("devicePath");
        QTest::addColumn<int>("result");
        QTest::addColumn<PrinterPropertyInfo>("expected");
        // Rows that expect -1 also expect the out-record to be left exactly as a
        // default-constructed one.
        PrinterPropertyInfo defaults;
        PrinterPropertyInfo full = defaults;
        full.devicePath = "/dev/usb/lp0";
        full.density = 12;
        full.speed = 3;
        full.printerDpi = 12;
        full.graphicOption = 1;
        full.feedOffset = -5;
        // Empty bytes mean nothing is written, and cleanup has already removed any earlier file.
        QTest::newRow("no file") << QByteArray() << "/dev/usb/lp0" << -1 << defaults;
        QTest::newRow("full record")
            << QByteArray("<PrintProperty><PropertyList><PropertyItem devicePath=\"/dev/usb/lp0\" density=\"12\" "
                          "speed=\"3\" mediumType=\"1\" paperType=\"0\" paperGap=\"2\" direction=\"0\" "
                          "feedOffset=\"-5\" printMode=\"0\" cutter=\"0\" cutterInterval=\"1\" printerPort=\"0\" "
                          "dpi=\"0\" graphicOption=\"1\" instruct=\"0\" printerDpi=\"12\"/></PropertyList>"
                          "</PrintProperty>")
            << "/dev/usb/lp0" << 0 << full;
        PrinterPropertyInfo sparse;
        sparse.devicePath = "/dev/usb/lp1";
        // Pointers to members zero six fields in one loop; every other field of sparse, printerDpi
        // among them, keeps its default.
        for (int PrinterPropertyInfo::*field :
             {&PrinterPropertyInfo::density, &PrinterPropertyInfo::speed, &PrinterPropertyInfo::mediumType,
              &PrinterPropertyInfo::paperGap, &PrinterPropertyInfo::cutterInterval, &PrinterPropertyInfo::graphicOption})
            sparse.*field = 0;
        // A missing attribute is read as 0 for the zeroed fields, not left at its default, while
        // printerDpi stays 8.
        QTest::newRow("missing attributes read 0, printerDpi keeps 8")
            << QByteArray("<PrintProperty><PropertyList><PropertyItem devicePath=\"/dev/usb/lp1\"/></PropertyList>"
                          "</PrintProperty>")
            << "/dev/usb/lp1" << 0 << sparse;
        // devicePath is matched case-sensitively: "LP0" in the file does not match "lp0", so the
        // result is -1.
        QTest::newRow("letter case matters")
            << QByteArray("<PrintProperty><PropertyList><PropertyItem devicePath=\"/dev/usb/LP0\"/></PropertyList>"
                          "</PrintProperty>")
            << "/dev/usb/lp0" << -1 << defaults;
        // Truncated XML fails to parse, which gives -1 rather than a partly filled record.
        QTest::newRow("damaged") << QByteArray("<PrintProperty><PropertyList><Prop") << "/dev/usb/lp0" << -1
                                 << defaults;
        QTest::newRow("root without list") << QByteArray("<PrintProperty/>") << "/dev/usb/lp0" << -1 << defaults;
    }
    void readsStoredRecords()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, devicePath);
        QFETCH(int, result);
        QFETCH(PrinterPropertyInfo, expected);
        // Rows with empty bytes write nothing, which leaves no file at all.
        if (!file.isEmpty())
            writeFile(InstructionProperty::filePath(), file);
        PrinterPropertyInfo info;
        QCOMPARE(InstructionProperty().readProperty(devicePath, &info), result);
        QVERIFY(info == expected);
        // A null out-pointer gives -1 on every row, even when the record exists.
        QCOMPARE(InstructionProperty().readProperty(devicePath, nullptr), -1);
    }

    void firstWriteMakesTheDocument()
    {
        QCOMPARE(InstructionProperty().writeProperty(nullptr), -1);
        PrinterPropertyInfo info = record("/dev/usb/lp0", 9);
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        // Exact bytes: a single-quoted XML declaration, one space of indent per level, and
        // attributes in a fixed order with unset fields at their defaults (speed 5, printerDpi 8).
        const QByteArray expected =
            "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
            "<PrintProperty>\n <PropertyList>\n  <PropertyItem devicePath=\"/dev/usb/lp0\" density=\"9\" speed=\"5\" "
            "mediumType=\"1\" paperType=\"0\" paperGap=\"2\" direction=\"0\" feedOffset=\"0\" printMode=\"0\" "
            "cutter=\"0\" cutterInterval=\"1\" printerPort=\"0\" dpi=\"0\" graphicOption=\"0\" instruct=\"0\" "
            "printerDpi=\"8\"/>\n </PropertyList>\n</PrintProperty>\n";
        QCOMPARE(readFile(InstructionProperty::filePath()), expected);
    }

    void writesReplaceOrAppendInOrder()
    {
        InstructionProperty property;
        const PrinterPropertyInfo first = record("/dev/usb/lp0", 3);
        const PrinterPropertyInfo second = record("/dev/usb/lp1", 4);
        const PrinterPropertyInfo again = record("/dev/usb/lp0", 5);
        QCOMPARE(property.writeProperty(&first), 0);
        QCOMPARE(property.writeProperty(&second), 0);
        // The second lp0 write replaces the first item in place, so the file holds two items, lp0
        // still before lp1, and lp0 now reads density 5.
        QCOMPARE(property.writeProperty(&again), 0);
        const QByteArray text = readFile(InstructionProperty::filePath());
        QCOMPARE(text.count("<PropertyItem"), 2);
        QVERIFY(text.indexOf("lp0") < text.indexOf("lp1"));
        PrinterPropertyInfo info;
        QCOMPARE(property.readProperty("/dev/usb/lp0", &info), 0);
        QVERIFY(info == again);
        QCOMPARE(property.readProperty("/dev/usb/lp1", &info), 0);
        QVERIFY(info == second);
    }

    void otherAttributesAndElementsStay()
    {
        // An extra Note element and an unknown zextra attribute that a rewrite must carry over.
        writeFile(InstructionProperty::filePath(),
                  "<PrintProperty><Note>kept</Note><PropertyList><PropertyItem devicePath=\"/dev/usb/lp0\" "
                  "zextra=\"yes\" density=\"1\"/></PropertyList></PrintProperty>");
        const PrinterPropertyInfo info = record("/dev/usb/lp0", 7);
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        const QByteArray text = readFile(InstructionProperty::filePath());
        QVERIFY(text.contains("<Note>kept</Note>"));
        // Known attributes are written in their fixed order, with the unknown one following
        // printerDpi.
        QVERIFY(text.contains("printerDpi=\"8\" zextra=\"yes\""));
        QVERIFY(text.contains("density=\"7\""));
    }

    // A damaged file would lose every other device's settings: it is kept
    // aside under a time suffix and a new document started.
    void damagedFileIsKeptAside()
    {
        // An unclosed element, so the document cannot be parsed.
        const QByteArray damaged = "<PrintProperty><PropertyList><PropertyItem devicePath=\"/dev/usb/lp3\"";
        writeFile(InstructionProperty::filePath(), damaged);
        const PrinterPropertyInfo info = record("/dev/usb/lp0", 6);
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        // Exactly one set-aside copy holding the original bytes, while the new document holds only
        // the new lp0 record.
        const QStringList aside = asideFiles();
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(QFileInfo(InstructionProperty::filePath()).dir().filePath(aside.first())), damaged);
        PrinterPropertyInfo read;
        QCOMPARE(InstructionProperty().readProperty("/dev/usb/lp0", &read), 0);
        QCOMPARE(read.density, 6);
    }

    // A well-formed file without "PropertyList" would answer 0 and store
    // nothing: the list is added.
    void rootWithoutListGetsOne()
    {
        writeFile(InstructionProperty::filePath(), "<PrintProperty/>");
        const PrinterPropertyInfo info = record("/dev/usb/lp0", 10);
        QCOMPARE(InstructionProperty().writeProperty(&info), 0);
        PrinterPropertyInfo read;
        QCOMPARE(InstructionProperty().readProperty("/dev/usb/lp0", &read), 0);
        QCOMPARE(read.density, 10);
    }

    void unwritableFolderFails()
    {
        // Root ignores permission bits, so the write could succeed and the check would mean
        // nothing.
        if (geteuid() == 0)
            QSKIP("root writes anywhere");
        const QString folder = QFileInfo(InstructionProperty::filePath()).absolutePath();
        // Owner read and execute only, so no file can be created in the folder; permissions are
        // restored before QCOMPARE, whose failure returns from the test and would otherwise leave
        // the folder locked for later tests.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const PrinterPropertyInfo info = record("/dev/usb/lp0", 1);
        const int result = InstructionProperty().writeProperty(&info);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result, -1);
    }

    // Updates from several threads lose nothing, and a reader never meets a
    // half-written file.
    void concurrentUpdatesKeepEveryRecord()
    {
        // Set when the reader fails to find lp0 after having found it once, which is what a read
        // of a half-written file would show.
        std::atomic<bool> halfRead{false};
        std::atomic<bool> writing{true};
        std::thread reader([&] {
            bool seen = false;
            // The reader keeps polling until every writer has joined.
            while (writing) {
                PrinterPropertyInfo info;
                const bool found = InstructionProperty().readProperty("/dev/usb/lp0", &info) == 0;
                if (seen && !found)
                    halfRead = true;
                seen = seen || found;
            }
        });
        std::vector<std::thread> writers;
        // Three writers each update their own device 30 times with density i % 16, so each last
        // write stores 29 % 16 = 13.
        for (int device = 0; device < 3; ++device)
            writers.emplace_back([device] {
                for (int i = 0; i < 30; ++i) {
                    const PrinterPropertyInfo info = record(QString("/dev/usb/lp%1").arg(device), i % 16);
                    InstructionProperty().writeProperty(&info);
                }
            });
        for (std::thread &writer : writers)
            writer.join();
        writing = false;
        reader.join();
        QVERIFY(!halfRead);
        for (int device = 0; device < 3; ++device) {
            PrinterPropertyInfo info;
            QCOMPARE(InstructionProperty().readProperty(QString("/dev/usb/lp%1").arg(device), &info), 0);
            // Every device must hold its last density, 13, whatever order the writes interleaved
            // in.
            QCOMPARE(info.density, 29 % 16);
        }
        // No set-aside copy means no writer ever met a file it judged damaged.
        QVERIFY(asideFiles().isEmpty());
    }
};

TESSRA_TEST(InstructionPropertyTest)
#include "InstructionPropertyTest.moc"
