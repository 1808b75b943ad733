// Timing and memory of a TSPL print job through the real engine, command
// builder and libPortWire.so: N labels, graphic option 1, the stream captured
// into a print file.
//   build/bin/tspl_bench [--labels N] [--dpm 8|12] [--out FILE.prn] [--document FILE.tsr --data FILE.txt]
// Without a document it builds the export bench's 60 x 40 mm label: two texts
// showing the name and price fields, a Code 128 and a QR code showing the code
// field, over a comma-separated file with the header name,code,price it writes.
#include "BenchLabel.h"
#include "DatabaseManager.h"
#include "IOManager.h"
#include "InstructionProperty.h"
#include "LoadUsbDevice.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "PrintRender.h"
#include "PrintScene.h"
#include "PrinterPropertyInfo.h"
#include "QRCodeItem.h"
#include "TextItem.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <sys/resource.h>

namespace {

using namespace BenchLabel;

const QString kDataKey = QStringLiteral("tspl-bench");
const char kPrinter[] = "tspl-bench";

} // namespace

int main(int argc, char *argv[])
{
    // The bench stores printer settings: never into the user's own folder.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption labelsOption(QStringLiteral("labels"), QStringLiteral("Labels to print."),
                                          QStringLiteral("N"), QStringLiteral("10000"));
    const QCommandLineOption dpmOption(QStringLiteral("dpm"), QStringLiteral("Printer dots per millimetre."),
                                       QStringLiteral("8|12"), QStringLiteral("8"));
    const QCommandLineOption documentOption(QStringLiteral("document"), QStringLiteral("Label document."),
                                            QStringLiteral("FILE.tsr"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Delimited text data file."),
                                        QStringLiteral("FILE.txt"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Print file to keep."),
                                       QStringLiteral("FILE.prn"));
    parser.addOptions({labelsOption, dpmOption, documentOption, dataOption, outOption});
    parser.process(app);
    const int labels = parser.value(labelsOption).toInt();
    const int dpm = parser.value(dpmOption).toInt();
    if (labels <= 0 || (dpm != 8 && dpm != 12) || parser.isSet(documentOption) != parser.isSet(dataOption)) {
        std::fprintf(stderr, "--labels must be positive, --dpm 8 or 12; --document and --data go together\n");
        return 2;
    }

    QTemporaryDir work;
    QString document;
    QString dataPath;
    if (parser.isSet(documentOption)) {
        document = IOManager::instance()->readXmlFile(parser.value(documentOption));
        dataPath = parser.value(dataOption);
    } else {
        document = defaultDocument();
        dataPath = work.filePath(QStringLiteral("bench.txt"));
        if (!writeDefaultData(dataPath, labels)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dataPath));
            return 1;
        }
    }
    if (document.isEmpty() || !loadData(kDataKey, dataPath)) {
        std::fprintf(stderr, "cannot read the document or its data\n");
        return 1;
    }
    if (!LoadUsbDevice::getInstance()->loadUsbInterface() || !LoadUsbDevice::getInstance()->usbInterface()) {
        std::fprintf(stderr, "libPortWire.so is not in the program's folder\n");
        return 1;
    }
    // The print file stands in for the printer; its settings: TSPL downloads at dpm.
    PrinterPropertyInfo settings;
    settings.devicePath = LoadUsbDevice::getInstance()->getDevicePath(kPrinter);
    settings.graphicOption = 1;
    settings.printerDpi = dpm;
    InstructionProperty().writeProperty(&settings);

    const QString out = parser.isSet(outOption) ? parser.value(outOption) : work.filePath(QStringLiteral("bench.prn"));
    PrintRender *engine = PrintRender::getInstance();
    engine->setConnectionOverride(PrintRender::UsbConnection, kPrinter);
    engine->initData(0, kDataKey, document, kDpi, kDpi, QVariantMap());
    engine->setRenderNumber(labels);
    QSignalSpy done(engine, &PrintRender::memoryRecord);
    QSignalSpy failed(engine, &PrintRender::printFailedSignal);
    QElapsedTimer timer;
    timer.start();
    engine->renderPrint(out, 1);
    while (engine->isJobRunning() || engine->isPrinting()) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    QCoreApplication::processEvents();
    const double seconds = timer.elapsed() / 1000.0;
    if (!failed.isEmpty() || done.isEmpty()) {
        std::fprintf(stderr, "the job failed: %s\n",
                     failed.isEmpty() ? "no end" : qPrintable(failed.first().at(0).toString()));
        return 1;
    }
    const int printed = done.first().at(0).toInt();
    std::printf("stream %lld bytes in %s\n", QFileInfo(out).size(), qPrintable(out));
    std::printf("%d labels, %.1f labels/s, %.2f s, peak RSS %.1f MiB, %d workers\n", printed,
                printed / qMax(seconds, 0.001), seconds, peakRssMiB(), engine->workerCount());
    return 0;
}
