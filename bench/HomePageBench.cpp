// Timing of the home page's print lists on the real engine: milliseconds from
// the page's "getImageList" to the page holding five A4 PDF pages rendered at
// zoom 2, and from "getPreviewImageList" to the page holding five pictures of
// about 5 MiB of text each. Needs an X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/home_page_bench [--rounds N]

#include "FileDialogAnswer.h"
#include "LabelManager.h"
#include "LabelManagerView.h"
#include "WebTestFixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Writes an A4 PDF at 300 dots an inch: each page carries 60 lines of text 55 dots apart from y
// 150, and a black 2000 × 200 bar at y 3300. newPage comes before every page but the first, so no
// blank page trails. The painter, declared after the writer, is destroyed first, ending the
// painting before the writer closes the file.
void writeA4Document(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font("DejaVu Sans");
    font.setPixelSize(40);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int line = 0; line < 60; ++line)
            painter.drawText(QPointF(150, 150 + line * 55), QString("Page %1, line %2: the quick brown fox jumps")
                                                                .arg(page + 1)
                                                                .arg(line + 1));
        painter.fillRect(QRectF(150, 3300, 2000, 200), Qt::black);
    }
}

// Noise does not compress: a picture whose PNG is about 3.7 MB, some 5 MiB of Base64.
void writeNoisePicture(const QString &path)
{
    // 1110 × 1110 = 1,232,100 pixels of 3 colour bytes each is about 3.7 MB, which random data
    // keeps through PNG compression; Base64 then adds a third.
    QImage picture(1110, 1110, QImage::Format_RGB32);
    // Fixed seed, so every run writes the same pictures.
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y) {
        // Each pixel is made opaque with 24 random colour bits.
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    picture.save(path, "PNG");
}

// Waits, polling closely, until the script is true; milliseconds since start, or -1.
qint64 waitFor(QCefView *view, const QString &script, const QElapsedTimer &clock, int timeoutMs = 60000)
{
    // The timeout is measured on the caller's clock, so time spent before the call counts against
    // it; each script call may itself wait up to timeoutMs.
    while (clock.elapsed() < timeoutMs) {
        if (WebTestFixture::runJavaScript(view, script, timeoutMs).toBool())
            return clock.elapsed();
        // qWait keeps the event loop running, so the page can progress between polls.
        QTest::qWait(2);
    }
    return -1;
}

// True only when exactly five img.picture elements exist and each has finished loading with a
// non-zero natural width.
const QString kFiveLoaded = "(function () { var p = document.querySelectorAll('img.picture');"
                            " return p.length === 5 && Array.prototype.every.call(p, function (i) {"
                            " return i.complete && i.naturalWidth > 0; }); })()";

// times is taken by value, so sorting leaves the caller's list untouched. The median is element
// size/2: the third of five, or the upper middle one for an even count. A timed-out -1 sorts first
// and shows as best.
void report(const char *what, QList<qint64> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %5lld ms  best %5lld ms  worst %5lld ms\n", what, times.at(times.size() / 2),
                times.first(), times.last());
}

} // namespace

int main(int argc, char *argv[])
{
    // Called before the QApplication is constructed.
    WebTestFixture::prepareApplication();
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({"rounds", "timed runs of each list", "N", "5"});
    options.process(app);
    const int rounds = qMax(1, options.value("rounds").toInt());

    if (!WebTestFixture::installPages()) {
        std::fprintf(stderr, "our pages are missing beside the program\n");
        return 1;
    }
    WebTestFixture::installEngine();
    QTemporaryDir folder;
    LabelManager manager;
    manager.resize(1200, 900);
    manager.show();
    LabelManagerView *view = manager.view();
    if (!WebTestFixture::waitForBridge(view)) {
        std::fprintf(stderr, "the page did not come up\n");
        return 1;
    }
    const QString pdf = folder.filePath("five A4 pages.pdf");
    // Ten pages, so page numbers 1 and 2 with a page size of five both exist.
    writeA4Document(pdf, 10);
    // Tab 3 is the one whose route is /home/pdf-print, awaited on the next line before the file is
    // opened.
    manager.tabChangedItemSlot(3);
    WebTestFixture::waitForScript(view, "document.getElementById('app').dataset.route === '/home/pdf-print'");
    // This first load is awaited but not timed, so the timed rounds start with the document open.
    manager.openPdfFile(pdf);
    WebTestFixture::waitForScript(view, kFiveLoaded, 60000);

    QList<qint64> pdfTimes;
    for (int round = 0; round < rounds; ++round) {
        // Emptying the container first keeps kFiveLoaded false until the new list has arrived.
        WebTestFixture::runJavaScript(view, "document.getElementById('pictures').textContent = ''");
        QElapsedTimer clock;
        clock.start();
        // Rounds alternate between pages 1 and 2, so consecutive rounds never ask for the page
        // already shown.
        WebTestFixture::runJavaScript(view, QString("tessra.invoke('getImageList', {pageNo: %1, pageSize: 5})")
                                                .arg(round % 2 + 1));
        pdfTimes << waitFor(view, kFiveLoaded, clock);
    }
    report("getImageList: five A4 pages at zoom 2", pdfTimes);

    QStringList names;
    for (int i = 0; i < 5; ++i) {
        names << QString("noise%1.png").arg(i);
        writeNoisePicture(folder.filePath(names.last()));
    }
    manager.tabChangedItemSlot(4);
    WebTestFixture::waitForScript(view, "document.getElementById('app').dataset.route === '/home/image-print'");
    // Called before selectImageFileSlot so the answer for the file dialog, the folder and the five
    // names, is in place when it is asked for.
    answerFileDialog(folder.path(), names);
    manager.selectImageFileSlot(QVariantMap());
    WebTestFixture::waitForScript(view, kFiveLoaded, 60000);
    // Length of the first picture's src string in characters; divided by 1048576 below to give
    // MiB.
    const qint64 textLength =
        WebTestFixture::runJavaScript(view, "document.querySelector('img.picture').src.length").toLongLong();
    QList<qint64> pictureTimes;
    for (int round = 0; round < rounds; ++round) {
        WebTestFixture::runJavaScript(view, "document.getElementById('pictures').textContent = ''");
        QElapsedTimer clock;
        clock.start();
        WebTestFixture::runJavaScript(view, "tessra.invoke('getPreviewImageList', {pageNo: 1, pageSize: 5})");
        pictureTimes << waitFor(view, kFiveLoaded, clock);
    }
    std::printf("picture text: %.2f MiB each\n", textLength / 1048576.0);
    report("getPreviewImageList: five pictures", pictureTimes);
    WebTestFixture::uninstallEngine();
    // Exits 1 when any timed round ran out of time.
    return pdfTimes.contains(-1) || pictureTimes.contains(-1) ? 1 : 0;
}
