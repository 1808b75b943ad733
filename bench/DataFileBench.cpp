// Full reads of one generated table as .xlsx, .xls and text, beside
// python3-openpyxl reading the same .xlsx in read-only mode:
//   build/bin/datafile_bench [--rows N]   (default 20000 rows of 10 columns)
// and the damaged and hostile files of the data tests, each read by
// datafile_probe in a process of its own (time and peak memory of each):
//   build/bin/datafile_bench --hostile
#include "DatabaseManager.h"
#include "Parser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

// An .xls sheet's rows, the header included.
constexpr int xlsRowLimit = 65536;

// Python script run with -c: times loading the .xlsx named in argv[1] in read-only mode and
// counting every row of the first sheet, then prints milliseconds and row count separated by one
// space, which tableBench splits.
const char *const openpyxlReader = R"(
import sys, time, openpyxl
start = time.perf_counter()
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
rows = sum(1 for _ in book.worksheets[0].iter_rows(values_only=True))
print('%.1f %d' % ((time.perf_counter() - start) * 1000, rows))
)";

// Returns the number after --rows, or 20000 when the flag is absent or is the last argument; a
// non-numeric value yields 0.
int rowsArgument(const QStringList &arguments)
{
    const int at = arguments.indexOf("--rows");
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : 20000;
}

// Runs program to completion, waiting up to 600,000 ms (ten minutes); a timeout or non-zero exit
// prints the child's stderr and returns false. On success the trimmed stdout goes to output when
// one is given.
bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput().trimmed();
    return true;
}

// One full read on this thread; -1 when it failed.
double timeRead(int fileType, const QString &path, int *records)
{
    // The parser comes from the manager's factory for this type; type and path are set before
    // startParse.
    const std::unique_ptr<Parser> parser(DatabaseManager::createParser(fileType));
    parser->setFileType(fileType);
    parser->setPath(path);
    QElapsedTimer timer;
    timer.start();
    const int result = parser->startParse();
    // Time covers startParse only, not creating the parser.
    const double ms = timer.nsecsElapsed() / 1e6;
    *records = parser->getRecordCount();
    // The record count is stored even when the read fails; only the time is replaced by -1, which
    // is how tableBench spots a failure.
    return result == 0 ? ms : -1;
}

int tableBench(int rows)
{
    QTemporaryDir folder;
    // The generator script receives the temporary folder and the row count; the cases below read
    // table.xlsx, table.xls and table.txt from it. The folder is removed when tableBench returns.
    if (!run("/usr/bin/python3",
             {TESSRA_SOURCE_DIR "/tests/data/MakeDataFiles.py", folder.path(), QString::number(rows)}))
        return 1;
    struct Case
    {
        const char *name;
        int fileType;
        const char *file;
        // Stays 0 for a skipped case, which the summary line then prints.
        double ms = 0;
    };
    Case cases[] = {{"xlsx", Parser::XlsxFile, "table.xlsx"},
                    {"xls", Parser::XlsFile, "table.xls"},
                    {"text", Parser::TextFile, "table.txt"}};
    std::printf("%d rows of data under a header; a full read takes %d lines at most\n", rows,
                int(Parser::fullReadLimit));
    for (Case &c : cases) {
        // The header takes one more row: 65535 data rows fit in 65536, while 65536 data rows would
        // need 65537 and are skipped.
        if (c.fileType == Parser::XlsFile && rows + 1 > xlsRowLimit) {
            std::printf("%-5s   skipped: an .xls sheet holds at most %d rows\n", c.name, xlsRowLimit);
            continue;
        }
        int records = 0;
        c.ms = timeRead(c.fileType, folder.filePath(c.file), &records);
        std::printf("%-5s %9.1f ms  %d records\n", c.name, c.ms, records);
        // A failed read is printed with -1 ms first, then ends the bench with status 1.
        if (c.ms < 0)
            return 1;
    }
    QByteArray openpyxl;
    if (!run("/usr/bin/python3", {"-c", openpyxlReader, folder.filePath("table.xlsx")}, &openpyxl))
        return 1;
    // Output looks like '812.4 20001'; value() returns an empty array for a missing figure, so the
    // time then reads as 0.
    const QList<QByteArray> figures = openpyxl.split(' ');
    const double openpyxlMs = figures.value(0).toDouble();
    std::printf("openpyxl %6.1f ms  %s rows (all of the sheet, the header included)\n", openpyxlMs,
                figures.value(1).constData());
    // The ratio is openpyxl time over .xlsx time, e.g. 900 / 300 = 3.0x; it prints 0 when the
    // .xlsx time is not positive.
    std::printf(
        "xlsx %.0f ms, xls %.0f ms, text %.0f ms, openpyxl %.0f ms; xlsx %.1fx faster than openpyxl\n",
        cases[0].ms, cases[1].ms, cases[2].ms, openpyxlMs, cases[0].ms > 0 ? openpyxlMs / cases[0].ms : 0);
    return 0;
}

// Each shape read by the probe with no address-space cap, so its real peak shows.
int hostileBench()
{
    QTemporaryDir folder;
    const QString hostile = folder.filePath("hostile");
    // The script fills the hostile subfolder of the temporary folder; --bounds is passed through
    // to it.
    if (!run("/usr/bin/python3", {TESSRA_SOURCE_DIR "/tests/data/MakeHostileFiles.py", hostile, "--bounds"}))
        return 1;
    // Files are taken in name order, so the table rows come out in the same order each time.
    const QStringList files = QDir(hostile).entryList(QDir::Files, QDir::Name);
    std::printf("%-22s %9s %9s %10s  %s\n", "file", "size KiB", "ms", "peak MiB", "outcome");
    for (const QString &file : files) {
        QElapsedTimer timer;
        timer.start();
        QByteArray output;
        // Each file goes to the datafile_probe binary beside this one, in its own process. run
        // treats a non-zero exit as failure and aborts the whole table, so a probe lists a failed
        // read only by exiting 0 with the error in its JSON report.
        if (!run(QCoreApplication::applicationDirPath() + "/datafile_probe", {QDir(hostile).filePath(file)},
                 &output))
            return 1;
        const double wallMs = timer.nsecsElapsed() / 1e6;
        // Report fields: result (0 on success), records, columns, error and peakKiB; a missing
        // field reads as 0 or empty.
        const QJsonObject report = QJsonDocument::fromJson(output).object();
        const QString outcome = report.value("result").toInt() == 0
                                    ? QStringLiteral("%1 records, %2 columns")
                                          .arg(report.value("records").toInt())
                                          .arg(report.value("columns").toInt())
                                    : QStringLiteral("fails: ") + report.value("error").toString();
        // Size is whole KiB by integer division; peakKiB / 1024 gives MiB.
        std::printf("%-22s %9lld %9.1f %10.1f  %s\n", qPrintable(file),
                    QFileInfo(QDir(hostile).filePath(file)).size() / 1024, wallMs,
                    report.value("peakKiB").toDouble() / 1024, qPrintable(outcome));
    }
    std::printf("ms: the whole probe process (start, read, exit); peak: its maximum resident set\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // --hostile takes precedence over --rows.
    if (app.arguments().contains("--hostile"))
        return hostileBench();
    return tableBench(rowsArgument(app.arguments()));
}
