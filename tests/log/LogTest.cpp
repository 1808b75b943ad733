/*
 * Checks the logging functions from Log.h against a log file in a temporary folder. It covers line
 * layout, the cutting of overlong lines, per-module thresholds, switching the log off, the verbose
 * gate, rotation by size, time and function-name formatting, and concurrent appends from two
 * processes. init saves the global logConfig, empties the folder and points the log there, and
 * cleanup restores the saved config, so each test starts from the same settings with an empty
 * folder. Most tests read the whole file back through logText and match it with regular
 * expressions anchored at both ends.
 */
#include "Log.h"
#include "ProcessInfo.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <ctime>

namespace {

// The timestamp with date and milliseconds forms the first bracket of every full line.
const QString timePattern = QStringLiteral(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})");

// Gives the process and thread ids of this test's own thread, which performs the in-process
// writes; the brackets are escaped for use inside a pattern.
QString ids()
{
    return QStringLiteral(R"(\[%1\]\[%2\])")
        .arg(platform::ProcessInfo::processId())
        .arg(platform::ProcessInfo::threadId());
}

} // namespace

class LogTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // init copies the global config here and cleanup writes it back, because tests change
    // thresholds, size limit, verbose and the directory.
    LogConfig m_saved;

    // Rotated copies take this name plus a dot and a seconds number, as the rotation test expects.
    QString logPath() const { return m_dir.filePath("hxdebug.log"); }

    QByteArray logText() const
    {
        QFile file(logPath());
        // A missing file reads as empty, which the threshold and verbose tests take to mean
        // nothing was written.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    static bool matchesWhole(const QString &pattern, const QByteArray &text)
    {
        // \A and \z anchor at the very start and end, so a trailing extra line or a missing \r\n
        // fails, where $ would allow a final newline.
        const QRegularExpression shape("\\A" + pattern + "\\z");
        return shape.match(QString::fromUtf8(text)).hasMatch();
    }

private slots:
    void init()
    {
        m_saved = logConfig();
        // Emptying the folder instead of making a new one keeps m_dir, which lives as long as the
        // test object, usable by every test.
        QDir dir(m_dir.path());
        for (const QString &name : dir.entryList(QDir::Files))
            dir.remove(name);
        logConfig().setDirectory(m_dir.path().toUtf8().constData());
    }

    void cleanup() { logConfig() = m_saved; }

    void lineHasTheExactLayout()
    {
        writeLog(1, 4, "PaperItem::paint", 321, "value %d of %s", 7, "seven");
        const QString pattern = R"(\[)" + timePattern + R"(\]\[1\]\[4\])" + ids() +
                                R"(\[321\|PaperItem::paint\|value 7 of seven\]\r\n)";
        QVERIFY2(matchesWhole(pattern, logText()), logText().constData());
    }

    void macroNamesTheCallingClassAndMethod()
    {
        LOG_TRACE("from %s", "the macro");
        const QByteArray text = logText();
        // The macro writes module 1 at level 0 and fills the function part with the enclosing
        // class and method.
        QVERIFY(text.contains("][1][0]["));
        QVERIFY2(text.contains("|LogTest::macroNamesTheCallingClassAndMethod|from the macro]\r\n"),
                 text.constData());
    }

    void shortLineCarriesNoPlaceOrName()
    {
        // The short variant leaves out the line number and function name, so the message stands
        // alone in the last bracket.
        writeLogShort(3, 0, "short %s", "one");
        const QString pattern = R"(\[)" + timePattern + R"(\]\[3\]\[0\])" + ids() + R"(\[short one\]\r\n)";
        QVERIFY2(matchesWhole(pattern, logText()), logText().constData());
    }

    void overlongMessageIsCutButKeepsItsTerminator()
    {
        const std::string message(20000, 'x');
        writeLog(1, 0, "Overlong::line", 1, "%s", message.c_str());
        writeLog(1, 0, "Overlong::line", 2, "next");
        const QList<QByteArray> lines = logText().split('\n');
        QCOMPARE(lines.size(), 3); // two lines and the empty rest after the last "\n"
        // The cut line with its '\n' is defaultBufferSize - 1 bytes, so with a 4096-byte buffer it
        // would be 4095 bytes.
        QCOMPARE(lines[0].size() + 1, int(LogConfig::defaultBufferSize - 1));
        // The message is trimmed but the \r\n terminator is kept, so the next write still starts a
        // fresh line.
        QVERIFY(lines[0].endsWith("xxx\r"));
        QVERIFY(lines[1].startsWith('['));
        QVERIFY(lines[1].endsWith("|Overlong::line|next]\r"));
    }

    void cutLineNeverSplitsACharacter()
    {
        // 12000 two-byte characters overflow the buffer, so the cut falls inside the run of
        // characters.
        QString message(12000, QChar(0x00e9)); // two bytes each in UTF-8
        writeLog(1, 0, "Overlong::line", 1, "%s", message.toUtf8().constData());
        const QByteArray text = logText();
        // Cutting at a character boundary can drop one byte more than a plain cut, hence the size
        // range of defaultBufferSize - 2 to - 1, with a complete é before \r\n.
        QVERIFY(text.endsWith("\xc3\xa9\r\n"));
        QVERIFY(text.size() <= int(LogConfig::defaultBufferSize - 1));
        QVERIFY(text.size() >= int(LogConfig::defaultBufferSize - 2));
        QCOMPARE(QString::fromUtf8(text).toUtf8(), text); // still valid UTF-8
    }

    void thresholdDecidesWhatIsWritten_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("defaultThreshold");
        QTest::addColumn<int>("slotValue"); // the module's own slot, when it has one
        QTest::addColumn<bool>("written");

        // The rows follow one rule: modules 0 to 7 use their own slot unless it holds 8; slot 8
        // and modules outside 0..7 use defaultThreshold; and a line is written when its level
        // reaches the threshold. For example, module 9 at level 4 with a default of 4 is written,
        // while level 3 is not.
        QTest::newRow("level 0 passes the initial threshold") << 1 << 0 << 0 << 8 << true;
        QTest::newRow("negative level is dropped") << 1 << -1 << 0 << 8 << false;
        QTest::newRow("module 9 is judged by the default, below") << 9 << 3 << 4 << 8 << false;
        QTest::newRow("module 9 is judged by the default, at") << 9 << 4 << 4 << 8 << true;
        QTest::newRow("slot 8 falls back to the default") << 1 << 1 << 2 << 8 << false;
        QTest::newRow("own slot wins over a stricter default") << 1 << 0 << 4 << 0 << true;
        QTest::newRow("own slot can be stricter") << 2 << 5 << 0 << 6 << false;
        QTest::newRow("negative module is judged by the default") << -1 << 0 << 0 << 8 << true;
    }

    void thresholdDecidesWhatIsWritten()
    {
        QFETCH(int, module);
        QFETCH(int, level);
        QFETCH(int, defaultThreshold);
        QFETCH(int, slotValue);
        QFETCH(bool, written);
        logConfig().defaultThreshold = defaultThreshold;
        // slotValue applies only to modules 0 to 7; for any other module it is unused.
        if (module >= 0 && module <= 7)
            logConfig().moduleThresholds[module] = slotValue;
        writeLog(module, level, "Threshold::check", 1, "line");
        // init emptied the folder, so any content at all means the line was written.
        QCOMPARE(!logText().isEmpty(), written);
    }

    void zeroSizeLimitSwitchesTheLogOff()
    {
        logConfig().disable();
        writeLog(1, 4, "Off::line", 1, "nothing");
        appendLogLine("nothing either\r\n");
        // The file is never created, which shows that both writeLog and appendLogLine stop once
        // the log is disabled.
        QVERIFY(!QFile::exists(logPath()));
    }

    void verboseByteGatesTheConditionalVariant()
    {
        // Without the forcing flag, writeLogIf writes only when logConfig().verbose is non-zero;
        // with the flag set it always writes.
        writeLogIf(1, 0, false, "Verbose::line", 1, "dropped");
        QVERIFY(logText().isEmpty());
        writeLogIf(1, 0, true, "Verbose::line", 2, "always");
        logConfig().verbose = 1;
        writeLogIf(1, 0, false, "Verbose::line", 3, "verbose");
        const QByteArray text = logText();
        QVERIFY(!text.contains("dropped"));
        QVERIFY(text.contains("|always]"));
        QVERIFY(text.contains("|verbose]"));
    }

    void fileGrownPastTheLimitIsMovedAside()
    {
        writeLog(1, 0, "Rotate::line", 0, "line 0");
        const unsigned lineSize = unsigned(logText().size()); // every line below has this size
        QFile::remove(logPath());
        logConfig().sizeLimit = lineSize * 3 + lineSize / 2;
        // The rotated name's suffix is in seconds, so it must fall between the times taken before
        // and after the four writes.
        const std::time_t before = std::time(nullptr);
        for (int i = 1; i <= 4; ++i) // the fourth line takes the file past the limit
            writeLog(1, 0, "Rotate::line", i, "line %d", i);
        const std::time_t after = std::time(nullptr);
        writeLog(1, 0, "Rotate::line", 5, "line 5");

        QDir dir(m_dir.path());
        const QStringList rotated = dir.entryList({"hxdebug.log.*"}, QDir::Files);
        QCOMPARE(rotated.size(), 1);
        const qint64 seconds = rotated[0].mid(QString("hxdebug.log.").size()).toLongLong();
        QVERIFY(seconds >= before && seconds <= after);
        QFile old(dir.filePath(rotated[0]));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll().count("\r\n"), 4);
        const QByteArray fresh = logText();
        QCOMPARE(fresh.count("\r\n"), 1);
        QVERIFY(fresh.contains("|line 5]"));
    }

    void pathIsCompletedFromTheProgramFolder()
    {
        // Given an empty directory, logFilePath completes it to the program folder with a trailing
        // slash and appends the log name; the test reads that folder from TESSRA_PROGRAM_DIR.
        char directory[PATH_MAX] = "";
        char path[PATH_MAX] = "";
        logFilePath(directory, path);
        const QString folder = qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/";
        QCOMPARE(QString(directory), folder);
        QCOMPARE(QString(path), folder + "hxdebug.log");
    }

    void timeTextHasFourShapes_data()
    {
        QTest::addColumn<bool>("withDate");
        QTest::addColumn<bool>("withMilliseconds");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("date and milliseconds") << true << true << timePattern;
        QTest::newRow("date") << true << false << QString(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
        QTest::newRow("milliseconds") << false << true << QString(R"(\d{2}:\d{2}:\d{2}\.\d{3})");
        QTest::newRow("time only") << false << false << QString(R"(\d{2}:\d{2}:\d{2})");
    }

    void timeTextHasFourShapes()
    {
        QFETCH(bool, withDate);
        QFETCH(bool, withMilliseconds);
        QFETCH(QString, pattern);
        // 25 bytes hold the longest shape, which is 23 characters of date, time and milliseconds,
        // plus a terminating null.
        char buffer[25];
        formatLogTime(buffer, withDate, withMilliseconds);
        QVERIFY2(matchesWhole(pattern, buffer), buffer);
    }

    void functionNameIsClassAndMethod_data()
    {
        QTest::addColumn<QString>("pretty");
        QTest::addColumn<QString>("name");
        // The rows cover return types, virtual and static qualifiers, template arguments with
        // their own '::' and commas, a constructor and a free function. In each, the expected
        // result is the qualified name just before the parameter list.
        QTest::newRow("virtual member") << "virtual bool ApplicationContext::init()"
                                        << "ApplicationContext::init";
        QTest::newRow("pointer result") << "const char* HostProbeService::getMacMd5()"
                                        << "HostProbeService::getMacMd5";
        QTest::newRow("template result")
            << "static std::map<std::__cxx11::basic_string<char>, int> Table::rows(int)"
            << "Table::rows";
        QTest::newRow("constructor") << "ApplicationContext::ApplicationContext()"
                                     << "ApplicationContext::ApplicationContext";
        QTest::newRow("free function") << "int main(int, char**)"
                                       << "main";
    }

    void functionNameIsClassAndMethod()
    {
        QFETCH(QString, pretty);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(logFunctionName(pretty.toUtf8().constData())), name);
    }

    void twoProcessesAppendWithoutTornLines()
    {
        const QString writer = QStringLiteral(TESSRA_BIN_DIR "/log_line_writer");
        QProcess first, second;
        // Both writers start before either is waited on, so their lines interleave in the shared
        // file.
        first.start(writer, {m_dir.path(), "A", "1000"});
        second.start(writer, {m_dir.path(), "B", "1000"});
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);

        const QList<QByteArray> lines = logText().split('\n');
        // 2000 lines plus the empty piece after the final '\n'.
        QCOMPARE(lines.size(), 2001);
        QVERIFY(lines.last().isEmpty());
        // The process and thread ids are \d+ because the lines come from other processes. The
        // back-reference demands 2000 copies of the line's own tag, so a line mixing A and B bytes
        // fails.
        const QRegularExpression shape(
            R"(\A\[)" + timePattern +
            R"(\]\[1\]\[0\]\[\d+\]\[\d+\]\[\d+\|LogLineWriter::main\|([AB]) (\d+) (\1{2000})\]\r\z)");
        int next[2] = {0, 0};
        for (int i = 0; i < 2000; ++i) {
            const QRegularExpressionMatch match = shape.match(QString::fromLatin1(lines[i]));
            QVERIFY2(match.hasMatch(), lines[i].left(120).constData());
            const int writerIndex = match.captured(1) == "A" ? 0 : 1;
            // The two writers' lines may interleave, but each writer's counters must appear 0, 1,
            // 2 and so on, in order, with none lost or repeated.
            QCOMPARE(match.captured(2).toInt(), next[writerIndex]); // each writer's lines in its order
            ++next[writerIndex];
        }
        QCOMPARE(next[0], 1000);
        QCOMPARE(next[1], 1000);
    }
};

TESSRA_TEST(LogTest)
#include "LogTest.moc"
