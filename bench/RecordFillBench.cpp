// The record page's fill of a large data source on the GUI thread: the time
// from the columns handed in to insertFinished, and the longest stretch the
// event loop went without running a zero-delay timer meanwhile:
//   build/bin/record_fill_bench [--rows N] [--fields N] [--rounds N]
//   (default 20000 rows of 10 fields, 3 rounds)
#include "TablePrint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QTimer>
#include <cstdio>

namespace {
int argument(const QStringList &arguments, const char *name, int fallback)
{
    const int at = arguments.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

QMap<QString, QStringList> columns(int rows, int fields)
{
    QMap<QString, QStringList> result;
    for (int field = 0; field < fields; ++field) {
        QStringList values;
        values.reserve(rows);
        for (int row = 0; row < rows; ++row)
            values.append(QStringLiteral("record %1 field %2").arg(row + 1).arg(field + 1));
        result.insert(QString::number(field + 1), values);
    }
    return result;
}

struct Round
{
    qint64 totalMs = 0;
    qint64 longestStallMs = 0;
    int timerTicks = 0;
};

Round fillOnce(int rows, int fields, const QMap<QString, QStringList> &data)
{
    QStringList names;
    for (int field = 0; field < fields; ++field)
        names.append(QStringLiteral("field%1").arg(field + 1));
    TablePrint page;
    page.resize(800, 600);
    page.show();
    page.addTableHeader(rows, fields, names);
    page.setControlsEnabled(true, false);
    // The host's window refresh makes the first spin boxes; not part of the fill.
    page.setRowCheckOptions(8, 16);

    Round round;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        round.longestStallMs = qMax(round.longestStallMs, sinceTick.restart());
        ++round.timerTicks;
    });
    QEventLoop loop;
    QObject::connect(&page, &TablePrint::insertFinished, &loop, &QEventLoop::quit);
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    ticker.start();
    page.setTabelData(data);
    loop.exec();
    round.totalMs = total.elapsed();
    ticker.stop();
    return round;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int rows = argument(arguments, "--rows", 20000);
    const int fields = argument(arguments, "--fields", 10);
    const int rounds = argument(arguments, "--rounds", 3);
    const QMap<QString, QStringList> data = columns(rows, fields);
    std::printf("record page fill: %d rows x %d fields\n", rows, fields);
    for (int round = 1; round <= rounds; ++round) {
        const Round result = fillOnce(rows, fields, data);
        std::printf("round %d: total %lld ms, longest event-loop stall %lld ms, %d timer turns\n", round,
                    static_cast<long long>(result.totalMs), static_cast<long long>(result.longestStallMs),
                    result.timerTicks);
    }
    return 0;
}
