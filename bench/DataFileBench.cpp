// Full reads of one generated table as .xlsx, .xls and text, beside
// python3-openpyxl reading the same .xlsx in read-only mode:
//   build/bin/datafile_bench [--rows N]   (default 20000 rows of 10 columns)
#include "ExcelParser.h"
#include "TxtParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

const char *const openpyxlReader = R"(
import sys, time, openpyxl
start = time.perf_counter()
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
rows = sum(1 for _ in book.worksheets[0].iter_rows(values_only=True))
print('%.1f %d' % ((time.perf_counter() - start) * 1000, rows))
)";

int rowsArgument(const QStringList &arguments)
{
    const int at = arguments.indexOf("--rows");
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : 20000;
}

bool run(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess python;
    python.start("/usr/bin/python3", arguments);
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3 failed: %s\n", python.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = python.readAllStandardOutput().trimmed();
    return true;
}

// One full read on this thread; -1 when it failed.
double timeRead(int fileType, const QString &path, int *records)
{
    std::unique_ptr<Parser> parser;
    if (fileType == Parser::TextFile)
        parser = std::make_unique<TxtParser>();
    else
        parser = std::make_unique<ExcelParser>();
    parser->setFileType(fileType);
    parser->setPath(path);
    QElapsedTimer timer;
    timer.start();
    const int result = parser->startParse();
    const double ms = timer.nsecsElapsed() / 1e6;
    *records = parser->getRecordCount();
    return result == 0 ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rows = rowsArgument(app.arguments());
    QTemporaryDir folder;
    if (!run({TESSRA_SOURCE_DIR "/tests/data/MakeDataFiles.py", folder.path(), QString::number(rows)}))
        return 1;
    struct Case
    {
        const char *name;
        int fileType;
        const char *file;
        double ms = 0;
    };
    Case cases[] = {{"xlsx", Parser::XlsxFile, "table.xlsx"},
                    {"xls", Parser::XlsFile, "table.xls"},
                    {"text", Parser::TextFile, "table.txt"}};
    for (Case &c : cases) {
        int records = 0;
        c.ms = timeRead(c.fileType, folder.filePath(c.file), &records);
        std::printf("%-5s %9.1f ms  %d records\n", c.name, c.ms, records);
        if (c.ms < 0)
            return 1;
    }
    QByteArray openpyxl;
    if (!run({"-c", openpyxlReader, folder.filePath("table.xlsx")}, &openpyxl))
        return 1;
    const QList<QByteArray> figures = openpyxl.split(' ');
    std::printf("openpyxl %6s ms  %s rows\n", figures.value(0).constData(), figures.value(1).constData());
    std::printf("xlsx %.0f ms, xls %.0f ms, text %.0f ms, openpyxl %.0f ms\n", cases[0].ms, cases[1].ms,
                cases[2].ms, figures.value(0).toDouble());
    return 0;
}
