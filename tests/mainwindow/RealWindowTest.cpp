/*
 * Runs the built Tessra program under X through the Running wrapper. It checks, from the debug
 * log, the shared memory segment and screen grabs, four things: how a later start hands its paths
 * to an earlier one, how the window is drawn, which dropped files open, and how the window size is
 * kept and resized. Each case gets a fresh temporary root from init. start writes an install file
 * and a server file into that root before launching, so no first-start dialog appears and the host
 * probe meets a closed local port. ownSegmentExists attaches under the runtime folder's native
 * key, and cleanup detaches any leftover before removing the root.
 */
#include "TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QTest>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <csignal>
#include <functional>
#include <unistd.h>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>

// The real program under the X server: the hand-over between two processes,
// and what the window shows. Each case has its own program folder (log),
// runtime folder (the segment's key) and settings.
class RealWindowTest : public QObject
{
    Q_OBJECT

private:
    // Owns one program process; the destructor kills it if it still runs, so a case that leaves
    // early on a failed check never leaves the program behind. operator-> forwards to the
    // QProcess, which is why callers holding a unique_ptr write (*running)->.
    struct Running
    {
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        ~Running()
        {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        QProcess *operator->() const { return process.get(); }
    };

    std::unique_ptr<QTemporaryDir> m_root;

    QString path(const QString &name) const { return QDir(m_root->path()).filePath(name); }
    // The cases read this log, written into the folder given by TESSRA_PROGRAM_DIR, to see what
    // happened inside the program.
    QString logPath() const { return path("program/hxdebug.log"); }
    // The native key is a path inside this case's private runtime folder, so each case's segment
    // is separate from every other case's.
    QString segmentKey() const { return path("runtime/tessra-ZiDidadSharedMemory"); }

    // arguments go to the program, and folder becomes its working directory so relative paths
    // resolve against it. A non-empty wrapper runs instead, with the program and its arguments
    // appended: wrapper {a, b} runs a b Tessra arguments.
    std::unique_ptr<Running> start(const QStringList &arguments, const QString &folder = QString(),
                                   const QStringList &wrapper = {})
    {
        auto running = std::make_unique<Running>();
        // Not the very first start: the options dialog of a first start stays away.
        QDir().mkpath(path("data/Tessra"));
        QFile install(path("data/Tessra/install.ini"));
        // Both files are written only when absent, so a second start in the same case keeps what
        // is already there.
        if (!install.exists() && install.open(QIODevice::WriteOnly))
            install.write("[INSTALL]\r\ninstall=pc\r\n");
        install.close();
        // The program probes its cloud host: here a closed port of this machine.
        QDir().mkpath(path("program"));
        QFile server(path("program/SystemConfig.dll"));
        if (!server.exists() && server.open(QIODevice::WriteOnly))
            server.write("[server]\r\nip=127.0.0.1\r\nport=9\r\n");
        server.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TESSRA_PROGRAM_DIR", path("program"));
        environment.insert("XDG_RUNTIME_DIR", path("runtime"));
        environment.insert("XDG_DATA_HOME", path("data"));
        environment.insert("HOME", path("home"));
        environment.insert("TMPDIR", path("tmp"));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        running->process->setProcessEnvironment(environment);
        running->process->setWorkingDirectory(folder.isEmpty() ? m_root->path() : folder);
        running->process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString program = QStringLiteral(TESSRA_BIN_DIR "/Tessra");
        if (wrapper.isEmpty())
            running->process->start(program, arguments);
        else
            running->process->start(wrapper.first(), wrapper.mid(1) + QStringList{program} + arguments);
        // The wait result is not checked; a start that fails shows as a segment or window that
        // never appears.
        running->process->waitForStarted(5000);
        return running;
    }

    // A read-only attach succeeds only while a segment under the native key exists; the probe
    // detaches at once so it does not hold the segment.
    bool ownSegmentExists() const
    {
        QSharedMemory probe;
        probe.setNativeKey(segmentKey());
        if (!probe.attach(QSharedMemory::ReadOnly))
            return false;
        probe.detach();
        return true;
    }

    QByteArray log() const
    {
        QFile file(logPath());
        // A missing log reads as empty, so waits on its content simply keep polling.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Polls every 50 ms until condition holds or timeoutMs has passed, then checks once more so a
    // late success still counts.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (condition())
                return true;
            QTest::qWait(50);
        }
        return condition();
    }

    void touch(const QString &name) const
    {
        // Makes the parent folders first; opening for writing creates the file empty or truncates
        // an existing one.
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    static bool run(const QString &program, const QStringList &arguments)
    {
        return QProcess::execute(program, arguments) == 0;
    }

    // Counts pixels in area, bounds included, whose grey level is at least minimum. darkPixels and
    // inkPixels subtract this from the area: a 10 x 10 area with 30 pixels at grey 200 or more has
    // 70 ink.
    static int brightPixels(const QImage &image, const QRect &area, int minimum)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) >= minimum;
        return count;
    }

    // Pixels with a grey level below 128.
    static int darkPixels(const QImage &image, const QRect &area)
    {
        return area.width() * area.height() - brightPixels(image, area, 128);
    }

    // Pixels drawn on the light background: text, icons, lines.
    static int inkPixels(const QImage &image, const QRect &area)
    {
        return area.width() * area.height() - brightPixels(image, area, 200);
    }

    // One line of every measure for an area, used as the message of a failing check.
    static QString measured(const QImage &image, const QRect &area)
    {
        return QString("%1: ink %2, dark %3, blue %4, colours %5")
            .arg(describe(area))
            .arg(inkPixels(image, area))
            .arg(darkPixels(image, area))
            .arg(bluePixels(image, area))
            .arg(distinctColours(image, area));
    }

    // Samples every second pixel and keeps only the top four bits of red, green and blue, so near
    // shades merge and anti-aliasing adds few colours. A flat area gives 1; a picture gives many.
    static int distinctColours(const QImage &image, const QRect &area)
    {
        QSet<QRgb> colours;
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2)
                colours.insert(image.pixel(x, y) & 0xf0f0f0);
        return colours.size();
    }

    static void saveArtefact(const QImage &image, const QString &name)
    {
        QDir().mkpath(QStringLiteral(TESSRA_ARTIFACT_DIR));
        const QString file = QStringLiteral(TESSRA_ARTIFACT_DIR "/") + name;
        QVERIFY2(image.save(file), qPrintable(file));
        qInfo("screenshot: %s", qPrintable(file));
    }

    // Same rule as the design test's, with a 40 margin: blue above red + 40 and above 90.
    static int bluePixels(const QImage &image, const QRect &area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.blue() > c.red() + 40 && c.blue() > 90;
            }
        return count;
    }

    // A light horizontal line across the column somewhere between two heights.
    static bool lineBetween(const QImage &image, int left, int right, int top, int bottom)
    {
        // A row counts when more than three fifths of its pixels have grey 200 to 235. For columns
        // 10 to 130 that means more than 72 of the 121 pixels.
        for (int y = top; y <= bottom; ++y) {
            int grey = 0;
            for (int x = left; x <= right; ++x) {
                const int g = qGray(image.pixel(x, y));
                grey += g >= 200 && g <= 235;
            }
            if (grey > (right - left) * 3 / 5)
                return true;
        }
        return false;
    }

    static QImage grab() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

    static QString describe(const QRect &r)
    {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    // The shown top-level window of the program, as the X server has it.
    static QRect windowGeometry()
    {
        // --shell prints lines such as WIDTH=1098. Each KEY=value line is parsed, and a missing
        // key reads as 0, so a window that is not found gives an empty rect at 0,0.
        QProcess query;
        query.start("xdotool", {"search", "--onlyvisible", "--name", "^Tessra$", "getwindowgeometry", "--shell"});
        query.waitForFinished(5000);
        QMap<QString, int> values;
        for (const QByteArray &line : query.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> pair = line.split('=');
            if (pair.size() == 2)
                values[QString::fromLatin1(pair.at(0))] = pair.at(1).toInt();
        }
        return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
    }

    // Polls for up to 15 s until the window has the wanted size, then waits a further second so
    // its contents are painted. It returns the last geometry seen, so a timeout shows as a size
    // mismatch in the caller.
    QRect waitForWindow(const QSize &size) const
    {
        QRect geometry;
        waitFor([&] {
            geometry = windowGeometry();
            return geometry.size() == size;
        }, 15000);
        QTest::qWait(1000);
        return geometry;
    }

    // Presses at from and moves by travel in equal parts, 50 ms apart; steps = 1 jumps straight to
    // the end. With travel (-200,-100) in 10 steps, the first move goes to from + (-20,-10).
    static void dragHandle(const QPoint &from, const QPoint &travel, int steps = 5)
    {
        QVERIFY(run("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y()),
                                "mousedown", "1"}));
        for (int step = 1; step <= steps; ++step) {
            const QPoint at = from + travel * step / steps;
            QVERIFY(run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())}));
            QTest::qWait(50);
        }
        QVERIFY(run("xdotool", {"mouseup", "1"}));
    }

    // Set for the 1024 x 768 run; each case picks or skips its coordinates by it.
    static bool smallScreen() { return qEnvironmentVariableIsSet("TESSRA_SMALL_SCREEN"); }

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        for (const char *folder : {"program", "runtime", "data", "home", "tmp"})
            QVERIFY(QDir().mkpath(path(folder)));
        // XDG_RUNTIME_DIR has to be owned by the user with mode 0700.
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void cleanup()
    {
        // Attaches to any segment still under this case's key and detaches again before the key's
        // folder goes away with the root.
        QSharedMemory leftover;
        leftover.setNativeKey(segmentKey());
        if (leftover.attach())
            leftover.detach();
        m_root.reset();
    }

    void laterStartHandsOverRelativePathsInOrder()
    {
        if (smallScreen())
            QSKIP("runs on the large screen");
        // Two documents below the later start's working folder: one in a subfolder, one with a
        // space and a capital suffix.
        touch("start/sub/b.tsr");
        touch("start/c d.TSR");
        auto first = start({});
        // The first program is ready to receive once its segment exists.
        QVERIFY(waitFor([this] { return ownSegmentExists(); }, 15000));
        // The second start gets relative paths with the start folder as its working directory; it
        // must hand them over and exit with 0.
        auto second = start({"sub/b.tsr", "c d.TSR"}, path("start"));
        QVERIFY((*second)->waitForFinished(20000));
        QCOMPARE((*second)->exitStatus(), QProcess::NormalExit);
        QCOMPARE((*second)->exitCode(), 0);
        // The paths are expected in absolute form, resolved against the start folder.
        const QByteArray b = path("start/sub/b.tsr").toUtf8();
        const QByteArray cd = path("start/c d.TSR").toUtf8();
        // The log is read once the entry for the last path is there. Each path must show as both
        // the handed bytes and the file name, with b before c d as on the command line.
        QVERIFY(waitFor([&] { return log().contains("filename = " + cd); }, 5000));
        const QByteArray text = log();
        const int atB = text.indexOf("byteArr = " + b + ", filename = " + b);
        const int atCd = text.indexOf("byteArr = " + cd + ", filename = " + cd);
        QVERIFY2(atB >= 0 && atCd > atB, text.constData());
        QVERIFY2(text.contains("HostWidget::showHostwidgetSlot"), "the first window was not raised");
        // The first program keeps running after taking the paths.
        QCOMPARE((*first)->state(), QProcess::Running);
    }

    void segmentOfAnotherUserIsNotUsed()
    {
        if (smallScreen())
            QSKIP("runs on the large screen");
        // setpriv can switch to uid and gid 65534 only when it runs as root.
        if (geteuid() != 0)
            QSKIP("needs root to start a process of another user");
        // Another user cannot reach the private folder, but may guess the
        // System V key its key file gives.
        touch("runtime/tessra-ZiDidadSharedMemory");
        // ftok derives the System V key from the key file's inode and device plus the project id
        // 'Q', so the file must exist first. The helper gets that key and prints ready.
        const key_t key = ftok(QFile::encodeName(segmentKey()).constData(), 'Q');
        QVERIFY(key != -1);
        QProcess foreign;
        foreign.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                  QStringLiteral(TESSRA_BIN_DIR "/mainwindow_foreign_segment"),
                                  QString::number(key)});
        QVERIFY(foreign.waitForReadyRead(5000));
        QCOMPARE(foreign.readLine().trimmed(), QByteArray("ready"));
        touch("x.tsr");
        // The program has to open x.tsr itself and log that it runs alone rather than using the
        // foreign segment.
        auto program = start({path("x.tsr")});
        QVERIFY(waitFor([&] { return log().contains("open " + path("x.tsr").toUtf8()); }, 15000));
        QVERIFY(log().contains("running alone"));
        QCOMPARE((*program)->state(), QProcess::Running);
        // The segment under that key must still exist, and its first 4096 bytes must still be
        // zero, so nothing was written into it.
        const int id = shmget(key, 0, 0);
        QVERIFY(id != -1);
        auto *data = static_cast<const char *>(shmat(id, nullptr, SHM_RDONLY));
        QVERIFY(data != reinterpret_cast<const char *>(-1));
        QCOMPARE(QByteArray(data, 4096), QByteArray(4096, '\0'));
        shmdt(data);
        foreign.kill();
        foreign.waitForFinished(5000);
    }

    void killedFirstInstanceHangsNoLaterStart()
    {
        if (smallScreen())
            QSKIP("runs on the large screen");
        auto first = start({});
        QVERIFY(waitFor([this] { return ownSegmentExists(); }, 15000));
        ::kill(static_cast<pid_t>((*first)->processId()), SIGKILL);
        QVERIFY((*first)->waitForFinished(5000));
        touch("a.tsr");
        // The second program must open a.tsr itself within eight seconds and keep running.
        auto second = start({path("a.tsr")});
        QVERIFY2(waitFor([&] { return log().contains("open " + path("a.tsr").toUtf8()); }, 8000),
                 log().constData());
        QCOMPARE((*second)->state(), QProcess::Running);
    }

    void pathTooLongForTheSegmentStaysWithItsStart()
    {
        if (smallScreen())
            QSKIP("runs on the large screen");
        auto first = start({});
        QVERIFY(waitFor([this] { return ownSegmentExists(); }, 15000));
        // A path of 1 + 4100 + 4 = 4105 characters, which the second start is expected to keep and
        // open itself.
        const QString longPath = "/" + QString(4100, 'p') + ".tsr";
        auto second = start({longPath});
        // It must log the refusal, still be running a second later, and no handover entry may
        // appear.
        QVERIFY(waitFor([&] { return log().contains("path too long to hand over"); }, 10000));
        QTest::qWait(1000);
        QCOMPARE((*second)->state(), QProcess::Running);
        QVERIFY(!log().contains("byteArr"));
    }

    void windowShowsEveryPart()
    {
        if (smallScreen())
            QSKIP("runs on the large screen");
        auto program = start({});
        QVERIFY(waitFor([this] { return ownSegmentExists(); }, 15000));
        // 1098 x 866 at 0,0 is the maximised window of a start with no stored size on this screen.
        const QRect window = waitForWindow(QSize(1098, 866));
        QVERIFY2(window.topLeft() == QPoint(0, 0), qPrintable(describe(window)));
        QVERIFY(run("xdotool", {"search", "--onlyvisible", "--name", "^Tessra$", "windowfocus", "--sync"}));
        QVERIFY(run("xdotool", {"key", "ctrl+Tab"}));
        QTest::qWait(800);
        const QImage shot = grab();
        saveArtefact(shot, "main-window.png");

        // With TESSRA_MEASURE set, the measures of every checked area are printed, so the
        // thresholds below can be compared with a real run.
        if (qEnvironmentVariableIsSet("TESSRA_MEASURE")) {
            for (const QRect &area : {QRect(975, 5, 115, 30), QRect(55, 3, 100, 26), QRect(10, 45, 1060, 75),
                                      QRect(52, 840, 190, 18), QRect(282, 840, 125, 18), QRect(1068, 834, 28, 28),
                                      QRect(230, 390, 370, 120), QRect(200, 300, 800, 350)})
                qInfo("%s", qPrintable(measured(shot, area)));
            for (int row : {165, 211, 257, 303, 349, 395, 441, 487, 536, 582, 628})
                qInfo("row %d %s | %s", row, qPrintable(measured(shot, QRect(15, row - 13, 32, 26))),
                      qPrintable(measured(shot, QRect(45, row - 9, 50, 18))));
        }
        // Window buttons at the top-right corner, the tab, the tool bar.
        QVERIFY2(inkPixels(shot, QRect(975, 5, 115, 30)) > 60, qPrintable(measured(shot, QRect(975, 5, 115, 30))));
        QVERIFY2(darkPixels(shot, QRect(55, 3, 100, 26)) > 40, qPrintable(measured(shot, QRect(55, 3, 100, 26))));
        QVERIFY2(inkPixels(shot, QRect(10, 45, 1060, 75)) > 3000, qPrintable(measured(shot, QRect(10, 45, 1060, 75))));
        // Without a document only File, New and Open are on.
        QVERIFY2(bluePixels(shot, QRect(10, 45, 160, 75)) > 300, qPrintable(measured(shot, QRect(10, 45, 160, 75))));
        // Eleven buttons down the column, each an icon and a word, and the line.
        const int rows[] = {165, 211, 257, 303, 349, 395, 441, 487, 536, 582, 628};
        // Each row's icon box is 32 x 26 around the row's centre, and its word box is 50 x 18 to
        // the right of it.
        for (int row : rows) {
            const QRect icon(15, row - 13, 32, 26);
            const QRect word(45, row - 9, 50, 18);
            // Without a document the column is off: its icons lose their accent.
            QVERIFY2(inkPixels(shot, icon) > 20, qPrintable(measured(shot, icon)));
            QVERIFY2(darkPixels(shot, word) > 15, qPrintable(measured(shot, word)));
        }
        // The column's line lies between 490 and 530, that is between the rows at 487 and 536.
        QVERIFY(lineBetween(shot, 10, 130, 490, 530));
        // The start page's picture, the printer box and the paper text.
        QVERIFY2(distinctColours(shot, QRect(200, 300, 800, 350)) > 25,
                 qPrintable(measured(shot, QRect(200, 300, 800, 350))));
        QVERIFY2(bluePixels(shot, QRect(230, 390, 370, 120)) > 3000,
                 qPrintable(measured(shot, QRect(230, 390, 370, 120))));
        QVERIFY2(darkPixels(shot, QRect(52, 840, 190, 18)) > 60, qPrintable(measured(shot, QRect(52, 840, 190, 18))));
        QVERIFY2(darkPixels(shot, QRect(282, 840, 125, 18)) > 60, qPrintable(measured(shot, QRect(282, 840, 125, 18))));
        const QRect handle(1066, 836, 26, 24);
        // The corner handle is hidden while the window is maximised, so its box may hold no ink.
        QVERIFY2(inkPixels(shot, handle) == 0, qPrintable(measured(shot, handle)));

        // The maximise button restores the window: the corner handle shows.
        QVERIFY(run("xdotool", {"mousemove", "1028", "18", "click", "1"}));
        QTest::qWait(800);
        const QImage restored = grab();
        saveArtefact(restored, "main-window-restored.png");
        // The grip's dots are light: count what differs from the bar's background.
        const QRect grip = handle.translated(3, 3);
        // before is counted on the handle box of the maximised shot and after on the grip box of
        // the restored one, both as pixels below grey 235; more than 20 extra pixels shows the
        // grip.
        const int before = grip.width() * grip.height() - brightPixels(shot, handle, 235);
        const int after = grip.width() * grip.height() - brightPixels(restored, grip, 235);
        QVERIFY2(after > before + 20, qPrintable(QString("%1 -> %2").arg(before).arg(after)));
    }

    void dropsOpenLocalDocumentsByAbsolutePath_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("two documents") << QStringList{"my labels/a b.tsr", "\u00e4.tsr"}
                                       << QStringList{"my labels/a b.tsr", "\u00e4.tsr"};
        // A capital-suffix document, a text file and a picture are dropped, and none of them may
        // open.
        QTest::newRow("capital suffix, text, picture off the label")
            << QStringList{"a.TSR", "notes.txt", "star.png"} << QStringList{};
    }

    void dropsOpenLocalDocumentsByAbsolutePath()
    {
        if (smallScreen())
            QSKIP("runs on the large screen");
        QFETCH(QStringList, files);
        QFETCH(QStringList, opened);
        QStringList paths;
        for (const QString &file : files) {
            // touch leaves each file empty; only the ones expected to open get a minimal document.
            touch("drop/" + file);
            // The documents that open are real ones: a broken one stops at its message.
            if (opened.contains(file)) {
                QFile document(path("drop/" + file));
                QVERIFY(document.open(QIODevice::WriteOnly));
                document.write("<?xml version='1.0' encoding='UTF-8'?>\n<Tessra version=\"3.2.5\" source=\"pc\">"
                               "<paper w=\"40\" h=\"30\"><labelobjects/></paper></Tessra>\n");
            }
            // The drag source is given absolute paths.
            paths << path("drop/" + file);
        }
        auto program = start({});
        QVERIFY(waitFor([this] { return ownSegmentExists(); }, 15000));
        waitForWindow(QSize(1098, 866));
        QProcess source;
        // The helper is started with the paths and prints ready. The press near 1190,950 and the
        // moves onto the start page carry the drag into the program window, with 150 ms pauses so
        // each move is delivered.
        source.start(QStringLiteral(TESSRA_BIN_DIR "/mainwindow_drag_source"), paths);
        QVERIFY(source.waitForReadyRead(10000));
        QCOMPARE(source.readLine().trimmed(), QByteArray("ready"));
        QTest::qWait(500);
        QVERIFY(run("xdotool", {"mousemove", "1190", "950", "mousedown", "1"}));
        for (const QPoint &at : {QPoint(1180, 945), QPoint(1100, 800), QPoint(800, 600), QPoint(500, 400),
                                 QPoint(490, 395)}) {
            QVERIFY(run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())}));
            QTest::qWait(150);
        }
        QVERIFY(run("xdotool", {"mouseup", "1"}));
        QVERIFY(source.waitForReadyRead(10000));
        // The helper's dropped line confirms the drop finished.
        QVERIFY(source.readLine().startsWith("dropped"));
        // With nothing expected to open, a second passes and no open entry under the drop folder
        // may appear.
        if (opened.isEmpty()) {
            QTest::qWait(1000);
            QVERIFY2(!log().contains("open " + path("drop").toUtf8()), log().constData());
        }
        for (const QString &file : opened)
            QVERIFY2(waitFor([&] { return log().contains("open " + path("drop/" + file).toUtf8() + "]"); }, 5000),
                     log().constData());
        QCOMPARE((*program)->state(), QProcess::Running);
        source.kill();
        source.waitForFinished(5000);
    }

    void closeKeepsTheWindowSizeForTheNextStart_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QByteArray>("kept");
        // With no stored file the window opens maximised at 1098 x 866 and the close writes
        // wndtype=0; a stored normal 1200 x 900 window comes back and is kept.
        QTest::newRow("first start, maximised") << QByteArray() << QSize(1098, 866) << QByteArray("wndtype=0");
        QTest::newRow("normal at 1200 x 900")
            << QByteArray("[WNDINFO]\r\nwndtype=1\r\nwndwidth=1200\r\nwndheight=900\r\n") << QSize(1200, 900)
            << QByteArray("wndtype=1");
    }

    void closeKeepsTheWindowSizeForTheNextStart()
    {
        if (smallScreen())
            QSKIP("runs on the large screen");
        QFETCH(QByteArray, stored);
        QFETCH(QSize, shown);
        QFETCH(QByteArray, kept);
        QVERIFY(QDir().mkpath(path("data/Tessra")));
        QFile info(path("data/Tessra/wndInfo.ini"));
        // An empty stored value leaves wndInfo.ini absent, as on a first start.
        if (!stored.isEmpty()) {
            QVERIFY(info.open(QIODevice::WriteOnly));
            info.write(stored);
            info.close();
        }
        auto program = start({});
        QVERIFY(waitFor([this] { return ownSegmentExists(); }, 15000));
        QCOMPARE(waitForWindow(shown).size(), shown);
        // The window's own close button, at its top-right corner.
        const int right = shown.width() - (shown == QSize(1098, 866) ? 0 : 3);
        QVERIFY(run("xdotool", {"mousemove", QString::number(right - 30), "20", "click", "1"}));
        // The exit is confirmed in the message box, centred on the 1280 x 1024 screen.
        QTest::qWait(800);
        QVERIFY(run("xdotool", {"mousemove", "707", "578", "click", "1"}));
        QVERIFY((*program)->waitForFinished(10000));
        QCOMPARE((*program)->exitCode(), 0);
        // After a clean exit the file must record the window type and the exact width and height
        // that were shown.
        QVERIFY(info.open(QIODevice::ReadOnly));
        const QByteArray content = info.readAll();
        QVERIFY2(content.contains(kept), content.constData());
        QVERIFY2(content.contains("wndwidth=" + QByteArray::number(shown.width())), content.constData());
        QVERIFY2(content.contains("wndheight=" + QByteArray::number(shown.height())), content.constData());
    }

    void cornerHandleResizesWithinTheSmallScreen()
    {
        if (!smallScreen())
            QSKIP("runs on the 1024 x 768 screen");
        QVERIFY(QDir().mkpath(path("data/Tessra")));
        QFile info(path("data/Tessra/wndInfo.ini"));
        QVERIFY(info.open(QIODevice::WriteOnly));
        // A normal 1000 x 700 window that fits the small screen.
        info.write("[WNDINFO]\r\nwndtype=1\r\nwndwidth=1000\r\nwndheight=700\r\n");
        info.close();
        auto program = start({});
        QVERIFY(waitFor([this] { return ownSegmentExists(); }, 15000));
        QCOMPARE(waitForWindow(QSize(1000, 700)).size(), QSize(1000, 700));
        QVERIFY(run("xdotool", {"search", "--onlyvisible", "--name", "^Tessra$", "windowfocus", "--sync"}));
        QVERIFY(run("xdotool", {"key", "ctrl+Tab"}));
        // Maximise and restore with the window button: the handle shows.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(run("xdotool", {"mousemove", "930", "18", "click", "1"}));
            QTest::qWait(500);
        }
        const QImage shot = grab();
        saveArtefact(shot, "small-screen-restored.png");
        // Dragging the handle 50 pixels up and left shrinks the window to 950 x 650.
        dragHandle(QPoint(983, 683), QPoint(-50, -50));
        QCOMPARE(waitForWindow(QSize(950, 650)).size(), QSize(950, 650));
        // One jump to 750 x 550 is refused; step by step the window stops at the least size.
        dragHandle(QPoint(933, 633), QPoint(-200, -100), 1);
        QTest::qWait(500);
        QCOMPARE(windowGeometry().size(), QSize(950, 650));
        // Ten moves of (-20,-10) shrink the window until it stops at 850 x 600.
        dragHandle(QPoint(933, 633), QPoint(-200, -100), 10);
        QCOMPARE(waitForWindow(QSize(850, 600)).size(), QSize(850, 600));
    }
};

TESSRA_TEST(RealWindowTest)
#include "RealWindowTest.moc"
