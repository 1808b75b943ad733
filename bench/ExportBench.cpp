// Timing and memory of a PDF export through the real Export dialog and
// renderer: N labels at 100 %, one a page, into one PDF.
//   build/bin/export_bench [--labels N] [--document FILE.tsr --data FILE.txt] [--out FILE.pdf]
// Without a document it builds a 60 x 40 mm label: two texts showing the name
// and price fields, a Code 128 and a QR code showing the code field, over a
// comma-separated file with the header name,code,price it writes itself.
#include "BenchLabel.h"
#include "DatabaseManager.h"
#include "ExportFileDialog.h"
#include "ExportFileRender.h"
#include "ExportFileScene.h"
#include "IOManager.h"
#include "PaperItem.h"
#include "PaperProperty.h"
#include "QRCodeItem.h"
#include "TextItem.h"
#include "UnitConversion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <sys/resource.h>

namespace {

using namespace BenchLabel;

const QString kDataKey = QStringLiteral("export-bench");

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption labelsOption(QStringLiteral("labels"), QStringLiteral("Labels to export."),
                                          QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption documentOption(QStringLiteral("document"), QStringLiteral("Label document."),
                                            QStringLiteral("FILE.tsr"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Delimited text data file."),
                                        QStringLiteral("FILE.txt"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("PDF file to keep."),
                                       QStringLiteral("FILE.pdf"));
    parser.addOptions({labelsOption, documentOption, dataOption, outOption});
    parser.process(app);
    const int labels = parser.value(labelsOption).toInt();
    if (labels <= 0 || parser.isSet(documentOption) != parser.isSet(dataOption)) {
        std::fprintf(stderr, "--labels must be positive; --document and --data go together\n");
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
        dataPath = work.filePath(QStringLiteral("data.txt"));
        if (!writeDefaultData(dataPath, labels)) {
            std::fprintf(stderr, "cannot write the data file\n");
            return 1;
        }
    }
    if (document.isEmpty() || !loadData(kDataKey, dataPath)) {
        std::fprintf(stderr, "cannot read the document or its data\n");
        return 1;
    }

    const QFileInfo out(parser.isSet(outOption) ? parser.value(outOption)
                                                : work.filePath(QStringLiteral("labels.pdf")));
    const QString folder = out.absolutePath();
    const QString name = out.completeBaseName();

    auto *dialog = new ExportFileDialog;
    QPointer<ExportFileDialog> watched(dialog);
    dialog->setFolderChooser([folder](QWidget *, const QString &, const QString &) { return folder; });
    int failures = 0;
    dialog->setMessageShower([&failures](const QString &text, int) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        ++failures;
        return 1; // replace an existing file
    });
    dialog->setSaveFilePath(name, name);
    dialog->addPreviewItem(document, kDpi, kDpi, kDataKey);
    // Labels cycle over the records when asked for more than the file holds.
    const int records = DatabaseManager::instance()->getRecordCount(kDataKey);
    QList<int> rows;
    QList<int> copies;
    for (int i = 0; i < labels; ++i) {
        rows.append(i % records);
        copies.append(1);
    }
    dialog->tablePrintValueChangedSlot(rows, copies);

    const int workers = dialog->renderer()->workerCount();
    QSignalSpy finished(dialog->renderer(), &ExportFileRender::exportFinishedSignal);
    QElapsedTimer clock;
    clock.start();
    dialog->on_exportBtn_clicked();
    const bool ended = finished.wait(3600 * 1000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    // The dialog frees itself once its record table is cleared too.
    while (ended && watched)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (!ended || failures > 0 || !out.exists()) {
        std::fprintf(stderr, "the export failed\n");
        return 1;
    }
    std::printf("%s: %lld bytes\n", qUtf8Printable(out.absoluteFilePath()), QFileInfo(out.absoluteFilePath()).size());
    // The PDF writer fills and paints on its one thread; picture exports use the workers.
    std::printf("%d labels, %.1f labels/s, %.2f s, peak RSS %.1f MiB, PDF on 1 thread (%d workers for pictures)\n",
                labels, labels / seconds, seconds, peakRssMiB(), workers);
    return 0;
}
