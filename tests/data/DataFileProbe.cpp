// Reads one data file fully, in this process alone, and prints what it gave
// as one JSON object: datafile_probe FILE [ADDRESS-SPACE-MIB]
// The file type is detected as the registry detects it. With a limit, the
// address space is capped first (not under AddressSanitizer, whose shadow
// memory needs terabytes of it), so a read that grows past it dies here, not
// in the test that runs the probe.
#include "DatabaseManager.h"
#include "Parser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int shownValues = 10;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSpaceCanBeLimited = false;
#else
constexpr bool addressSpaceCanBeLimited = true;
#endif

bool limitAddressSpace(long mebibytes)
{
    if (mebibytes <= 0 || !addressSpaceCanBeLimited)
        return false;
    const rlim_t bytes = rlim_t(mebibytes) << 20;
    const rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

QJsonArray firstValues(const QStringList &values)
{
    return QJsonArray::fromStringList(values.mid(0, shownValues));
}

QJsonObject probe(const QString &path)
{
    const int type = DatabaseManager::detectFileType(path);
    const std::unique_ptr<Parser> parser(DatabaseManager::createParser(type));
    parser->setFileType(type);
    parser->setPath(path);
    QElapsedTimer timer;
    timer.start();
    const int result = parser->startParse();
    const qint64 ms = timer.elapsed();
    const QMap<QString, QStringList> columns = parser->getMapColumnData();
    QStringList lastRecord;
    for (int c = 1; c <= std::min(parser->getColumnCount(), shownValues); ++c) {
        const QStringList column = columns.value(QString::number(c));
        lastRecord.append(column.isEmpty() ? QString() : column.last());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {{"type", type},
            {"result", result},
            {"records", parser->getRecordCount()},
            {"columns", parser->getColumnCount()},
            {"cut", parser->isCutAtLimit()},
            {"error", parser->lastError()},
            {"fields", firstValues(parser->getFieldNameList())},
            {"column1", firstValues(columns.value(QStringLiteral("1")))},
            {"lastRecord", QJsonArray::fromStringList(lastRecord)},
            {"ms", ms},
            {"peakKiB", qint64(usage.ru_maxrss)}};
}

} // namespace

int main(int argc, char *argv[])
{
    const bool limited = argc > 2 && limitAddressSpace(std::strtol(argv[2], nullptr, 10));
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: datafile_probe FILE [ADDRESS-SPACE-MIB]\n");
        return 2;
    }
    QJsonObject report = probe(QString::fromLocal8Bit(argv[1]));
    report.insert("limited", limited);
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    return 0;
}
