/*
 * Starts the built program as a child process and checks how it behaves at startup and shutdown: a
 * run with -c that builds no window, the removal of the previous log on a first start, the dump
 * and log copy a crash leaves, silence on standard output, and a second start that hands its
 * arguments to the running first one. init gives each test fresh program and temporary folders,
 * and cleanup removes them together with any shared-memory segment left behind. startProgram wraps
 * each child in Running, so an early return from a failed check still stops it. Readiness is
 * judged by polling for the single-instance segment, not by reading the program's output.
 */
#include "TestRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

// Runs the real program in a folder of its own: its log, dumps and the
// single-instance segment (whose key file lies in TMPDIR) are private to the test.
class StartupTest : public QObject
{
    Q_OBJECT

private:
    // A failed check must not leave a program running behind the test.
    struct Running
    {
        // The unique_ptr makes a moved-from Running empty, so only the last owner's destructor
        // acts on the process.
        std::unique_ptr<QProcess> process;
        explicit Running(std::unique_ptr<QProcess> started) : process(std::move(started)) {}
        // Needed so startProgram can return the wrapper by value; copying would leave two owners
        // of one child.
        Running(Running &&) = default;
        ~Running()
        {
            // QVERIFY returns from the test slot on failure, so this destructor is what stops a
            // child the test never got to end; a process that already exited is left alone.
            if (process && process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        QProcess *operator->() const { return process.get(); }
        QProcess &operator*() const { return *process; }
    };

    // Segment name the program is expected to use; segmentNativeKey turns it into the file-based
    // native key.
    const QString segmentKey = "ZiDidadSharedMemory";
    // Passed to the program as TESSRA_PROGRAM_DIR, so its log, dump folder and log copies land
    // here and never touch a shared install.
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    // Holds the test runner's own TMPDIR so cleanup can put it back after each test overrides it.
    QByteArray m_savedTmpDir;

    QString programFile(const QString &name) const { return QDir(m_programDir->path()).filePath(name); }

    // waitForStarted's result is not checked here; callers check the state themselves or wait for
    // the segment, which fails if the child never ran.
    Running startProgram(const QStringList &arguments)
    {
        Running process{std::make_unique<QProcess>()};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TESSRA_PROGRAM_DIR", m_programDir->path());
        environment.insert("TMPDIR", m_tempDir->path());
        // The offscreen platform lets the program build its window without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(environment);
        // Standard error goes straight to the test's console, while standard output stays readable
        // through the QProcess.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QString(TESSRA_BIN_DIR) + "/Tessra", arguments);
        process->waitForStarted(5000);
        return process;
    }

    // The segment's key file lies in the user's private runtime folder.
    QString segmentNativeKey() const { return qEnvironmentVariable("XDG_RUNTIME_DIR") + "/tessra-" + segmentKey; }

    // Attaching succeeds only while some process holds the segment; the probe detaches at once so
    // it never keeps a segment alive on its own.
    bool segmentExists() const
    {
        QSharedMemory probe;
        probe.setNativeKey(segmentNativeKey());
        if (!probe.attach())
            return false;
        probe.detach();
        return true;
    }

    // The first instance has built its window once it owns the segment.
    bool waitForFirstInstance(QProcess &process) const
    {
        // Polls every 50 ms for up to 15 s and gives up early once the child is no longer running,
        // so a crash at startup fails fast instead of waiting out the limit.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 15000 && process.state() == QProcess::Running) {
            if (segmentExists())
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    // An unreadable or missing file yields an empty array, so a missing log simply reads as not
    // containing the text.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Creates the file if absent; a failed QVERIFY here returns only from this helper, so the
    // caller's test goes on with the failure already recorded.
    static void appendFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(text);
    }

    // Rereads the whole file on each 50 ms poll, so text the program writes at any point before
    // the timeout is found.
    static bool waitForText(const QString &path, const QByteArray &text, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (readFile(path).contains(text))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    static void endProgram(QProcess &process)
    {
        // terminate sends SIGTERM; the checks require the program to treat it as a request to end
        // and exit normally with code 0, not die from the signal.
        process.terminate();
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(QString(TESSRA_BIN_DIR) + "/Tessra"));
        // Read once for the whole run, before init overrides it.
        m_savedTmpDir = qgetenv("TMPDIR");
    }

    void init()
    {
        m_programDir = std::make_unique<QTemporaryDir>();
        m_tempDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_programDir->isValid() && m_tempDir->isValid());
        // The test process shares the program's temporary folder, so both look for the segment's
        // key file in the same place.
        qputenv("TMPDIR", m_tempDir->path().toUtf8());
    }

    void cleanup()
    {
        // A crashed instance leaves its segment behind; the last detach removes it.
        QSharedMemory leftover;
        leftover.setNativeKey(segmentNativeKey());
        if (leftover.attach())
            leftover.detach();
        qputenv("TMPDIR", m_savedTmpDir);
        // Runs after the TMPDIR restore; resetting deletes the folders, the temporary one before
        // the program folder.
        m_tempDir.reset();
        m_programDir.reset();
    }

    void aboutOnlyRunOpensNoWindowAndEndsWhenAsked()
    {
        auto program = startProgram({"-c"});
        QCOMPARE(program->state(), QProcess::Running);
        // 1.5 s lets a run that would build a window get as far as creating its segment before the
        // check below.
        QTest::qWait(1500);
        QCOMPARE(program->state(), QProcess::Running); // its event loop keeps running
        QVERIFY2(!segmentExists(), "the run with -c built the host window");
        endProgram(*program);
    }

    void firstStartRemovesThePreviousLog()
    {
        // The CRLF line ending is kept as the program's log writes it.
        appendFile(programFile("hxdebug.log"), "line of an earlier run\r\n");
        auto program = startProgram({});
        // Once the segment exists the first instance has finished starting, so the log must
        // already have been replaced by then.
        QVERIFY(waitForFirstInstance(*program));
        QVERIFY(!readFile(programFile("hxdebug.log")).contains("line of an earlier run"));
        endProgram(*program);
    }

    void crashLeavesTheDumpAndTheLogCopy()
    {
        const QString dumpFolder = programFile("dump");
        QVERIFY(QDir().mkpath(dumpFolder));
        // The earlier stamp in this name sorts before the stamp of any dump made now, which lets
        // the new dump be taken as the last entry below.
        const QString earlierDump = QDir(dumpFolder).filePath("Tessra_Dump_20200101000000.dmp");
        appendFile(earlierDump, "earlier");

        auto program = startProgram({});
        QVERIFY(waitForFirstInstance(*program));
        // Captured only after the program has started, so the copy in the dump folder must equal
        // the log byte for byte at the moment of the crash.
        appendFile(programFile("hxdebug.log"), "the log as it stood at the crash\r\n");
        const QByteArray log = readFile(programFile("hxdebug.log"));
        // The stamp window starts one second before the signal and ends one second after the child
        // ends, allowing for rounding of the clock.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGSEGV), 0);
        QVERIFY(program->waitForFinished(10000));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        // The child must not die from the signal: its handler writes the dump and then exits
        // normally with 128 + 11 = 139.
        QCOMPARE(program->exitCode(), 128 + SIGSEGV);

        QVERIFY2(QFile::exists(earlierDump), "earlier dumps stay");
        const QStringList dumps = QDir(dumpFolder).entryList({"Tessra_Dump_*.dmp"}, QDir::Files, QDir::Name);
        // Exactly one new dump beside the earlier one; a second dump from the same crash would
        // fail this.
        QCOMPARE(dumps.size(), 2);
        const QString dump = dumps.last();
        const QRegularExpressionMatch name = QRegularExpression("^Tessra_Dump_(\\d{14})\\.dmp$").match(dump);
        QVERIFY2(name.hasMatch(), qPrintable(dump));
        const QDateTime stamp = QDateTime::fromString(name.captured(1), "yyyyMMddhhmmss");
        // Dump names have whole-second resolution, so the lower bound is cut to its second: a
        // before of hh:mm:05.730 becomes hh:mm:05.000, and a dump stamped hh:mm:05 still passes.
        QVERIFY2(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after,
                 qPrintable(name.captured(1)));

        const QByteArray content = readFile(QDir(dumpFolder).filePath(dump));
        QVERIFY(content.contains("signal: 11 (SIGSEGV)"));
        QVERIFY(content.contains("backtrace:\n"));
        QVERIFY2(content.contains("Tessra"), "the backtrace names the program");
        // The log copy is named after the dump with _hxdebug.log appended.
        QCOMPARE(readFile(QDir(dumpFolder).filePath(dump + "_hxdebug.log")), log);
    }

    // A normal start in a fresh home, run until its window stands and then
    // asked to end, writes nothing to standard output; nor does it report the
    // home folder on its error channel.
    void normalStartPrintsNothing()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // A plain QProcess keeps standard error in its own channel, so both outputs can be read
        // after the child ends.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The home and XDG folders point into a fresh folder, so no settings or data from the user
        // running the tests reach the program.
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("TESSRA_PROGRAM_DIR", m_programDir->path());
        environment.insert("TMPDIR", m_tempDir->path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QString(TESSRA_BIN_DIR) + "/Tessra", QStringList());
        QVERIFY(program.waitForStarted(5000));
        const bool started = waitForFirstInstance(program);
        QTest::qWait(1000); // the event loop runs its first timers
        // The child is stopped before the started check, so a failed start never returns with it
        // still running.
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
        QVERIFY(started);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), QString());
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(!errors.contains(home.path()), qPrintable(errors));
    }

    void secondInstanceHandsOverAndLeavesTheLogAlone()
    {
        auto first = startProgram({});
        QVERIFY(waitForFirstInstance(*first));
        const QString logPath = programFile("hxdebug.log");
        appendFile(logPath, "first instance running\r\n");

        // The first argument uses backslashes and a drive-like prefix; only that one is expected
        // in the handover line, while both are expected in the log as given.
        auto second = startProgram({"C:\\labels\\Box.TSR", "notes.txt"});
        // The second start has to deliver its arguments to the first instance and then exit 0 by
        // itself without being asked.
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        // Relative to the folder the second start was made in.
        const QByteArray handed = QDir::current().absoluteFilePath("C:/labels/Box.TSR").toUtf8();
        // The first instance logs the received bytes and the file name it takes from them; waiting
        // up to 5 s allows for the handover arriving after the second process ends.
        QVERIFY(waitForText(logPath, "byteArr = " + handed + ", filename = " + handed, 5000));
        const QByteArray log = readFile(logPath);
        // The second start must not remove the log as a first start would, since an instance is
        // already running.
        QVERIFY2(log.contains("first instance running"), "the second start wiped the running instance's log");
        QVERIFY(log.contains("|main|filename = C:\\labels\\Box.TSR]"));
        QVERIFY(log.contains("|main|filename = notes.txt]"));
        QCOMPARE(first->state(), QProcess::Running);
        endProgram(*first);
    }
};

TESSRA_TEST(StartupTest)
#include "StartupTest.moc"
