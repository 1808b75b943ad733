// Start-up of the real program: milliseconds from exec to the host window
// mapped and to the home page drawn (the page area no longer the plain colour
// it showed when the window mapped), then the resident memory of the main
// process and of the engine's processes once it idled. Each run starts with
// a home of its own that already took the first start's options dialog (a
// warm-up start). Needs an X server and xdotool:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/startup_bench [--runs N] [--idle S] [--program PATH]

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Times of -1 mean the window or the drawn page was never seen; 0 MiB means the memory could not
// be read.
struct Run
{
    qint64 mappedMs = -1;
    qint64 pageMs = -1;
    double mainMiB = 0;
    double engineMiB = 0;
};

// Waits at most 5 seconds and returns xdotool's trimmed standard output, empty when it printed
// nothing.
QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(5000);
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
}

// Reads the KEY=VALUE lines of the --shell output; other lines are skipped, and an unknown window
// leaves an empty rectangle.
QRect windowGeometry(const QString &window)
{
    QRect geometry;
    for (const QString &line : xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
        const QStringList pair = line.split('=');
        if (pair.size() != 2)
            continue;
        const int value = pair.at(1).toInt();
        if (pair.at(0) == "X")
            geometry.moveLeft(value);
        else if (pair.at(0) == "Y")
            geometry.moveTop(value);
        else if (pair.at(0) == "WIDTH")
            geometry.setWidth(value);
        else if (pair.at(0) == "HEIGHT")
            geometry.setHeight(value);
    }
    return geometry;
}

// The spread of the grey levels right of the home page's left column.
double pageSpread(const QRect &window)
{
    // The middle of the window right of the left column: for a 1280 x 1024 window at the origin, x
    // 384, y 256, size 768 x 512.
    const QRect area(window.x() + window.width() * 3 / 10, window.y() + window.height() / 4, window.width() * 6 / 10,
                     window.height() / 2);
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_Grayscale8);
    // The result is the standard deviation of the grey levels, 0 for a single plain colour; the
    // max calls guard an empty image and a slightly negative variance from rounding.
    double sum = 0;
    double squares = 0;
    const double count = double(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            sum += line[x];
            squares += double(line[x]) * line[x];
        }
    }
    const double mean = sum / std::max(1.0, count);
    return std::sqrt(std::max(0.0, squares / std::max(1.0, count) - mean * mean));
}

// VmRSS is given in kB, so dividing by 1024 gives MiB; a process that is gone reads as 0.
double rssMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may hold spaces, so splitting starts two characters past the
    // last ')'; field 0 is then the state and field 1 the parent pid.
    return text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// Breadth-first: each parent costs one full scan of /proc, and the total holds every descendant's
// resident memory but not the root's.
double descendantsMiB(qint64 root)
{
    double total = 0;
    QList<qint64> parents{root};
    while (!parents.isEmpty()) {
        const qint64 parent = parents.takeFirst();
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (number && parentOf(pid) == parent) {
                total += rssMiB(pid);
                parents.append(pid);
            }
        }
    }
    return total;
}

// The whole screen, as it shows.
void saveScreen(const QString &path)
{
    // An empty path means no screenshot was asked for.
    if (!path.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(path);
}

Run startOnce(const QString &program, const QString &home, int idleSeconds, const QString &shot = QString())
{
    // HOME and the three XDG folders all point into the bench's home, so the program reads and
    // writes its settings there and every start shares the warm-up's settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QProcess process;
    process.setProcessEnvironment(environment);
    // The program's error output shows on the bench's, its standard output is discarded so it does
    // not mix with the report.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    Run run;
    QElapsedTimer clock;
    clock.start();
    process.start(program, QStringList());
    // A program that does not start returns a Run with both times at -1.
    if (!process.waitForStarted(10000))
        return run;
    const QString pid = QString::number(process.processId());
    QString window;
    // Polls until the process shows a visible window, for at most 60 seconds from start, and takes
    // the first window listed.
    while (window.isEmpty() && clock.elapsed() < 60000)
        window = xdotool({"search", "--onlyvisible", "--pid", pid}).split('\n').value(0);
    run.mappedMs = clock.elapsed();
    const QRect geometry = windowGeometry(window);
    // The spread when the window has just mapped is the baseline; the page counts as drawn once
    // the spread moves more than 2 grey levels from it, checked every 5 ms.
    const double blank = pageSpread(geometry);
    while (clock.elapsed() < 60000) {
        if (std::abs(pageSpread(geometry) - blank) > 2) {
            run.pageMs = clock.elapsed();
            break;
        }
        QThread::msleep(5);
    }
    // Memory and the screenshot are taken only after the idle wait.
    QThread::sleep(unsigned(idleSeconds));
    saveScreen(shot);
    run.mainMiB = rssMiB(process.processId());
    run.engineMiB = descendantsMiB(process.processId());
    // Asks the program to quit and kills it only if it has not ended within 10 seconds.
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return run;
}

// Takes a copy to sort; with an even count it picks the upper middle, index 2 of 4 values.
qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // Forced to xcb, since screen grabs and xdotool both need the X server.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption("runs", "Timed starts.", "N", "5");
    const QCommandLineOption idleOption("idle", "Seconds idle before the memory is read.", "S", "5");
    const QCommandLineOption programOption("program", "The program.", "PATH",
                                           QCoreApplication::applicationDirPath() + "/Tessra");
    const QCommandLineOption shotOption("shot", "PNG of the screen once idle (the warm-up's: with the options dialog).",
                                        "FILE.png");
    parser.addOptions({runsOption, idleOption, programOption, shotOption});
    parser.process(app);
    const QString program = parser.value(programOption);
    QTemporaryDir home;
    // The first start of a home asks for the options; the timed ones do not.
    startOnce(program, home.path(), 2, parser.value(shotOption));
    std::vector<qint64> mapped;
    std::vector<qint64> pages;
    std::printf("run mapped_ms page_ms main_rss_mib engine_processes_rss_mib\n");
    for (int i = 1; i <= parser.value(runsOption).toInt(); ++i) {
        // Timed runs append ".runN.png" to the given name, so FILE.png gives FILE.png.run1.png.
        const QString shot = parser.isSet(shotOption) ? parser.value(shotOption) + QStringLiteral(".run%1.png").arg(i)
                                                      : QString();
        const Run run = startOnce(program, home.path(), parser.value(idleOption).toInt(), shot);
        std::printf("%d %lld %lld %.0f %.0f\n", i, run.mappedMs, run.pageMs, run.mainMiB, run.engineMiB);
        std::fflush(stdout);
        mapped.push_back(run.mappedMs);
        pages.push_back(run.pageMs);
    }
    std::printf("mapped min %lld median %lld ms; page min %lld median %lld ms\n",
                *std::min_element(mapped.begin(), mapped.end()), median(mapped),
                *std::min_element(pages.begin(), pages.end()), median(pages));
    return 0;
}
