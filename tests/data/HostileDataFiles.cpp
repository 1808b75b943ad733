/*
 * Runs each hostile file through a separate datafile_probe process under a time bound. A hang,
 * crash or nonzero exit becomes a failure text in Probe instead of stopping the test run. The
 * files are generated once per process into a temporary folder, and an empty folder path means
 * generation failed.
 */
#include "HostileDataFiles.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds run slower, so the bound grows from 10 s to 80 s.
constexpr int slowdown = 8;
#else
constexpr int slowdown = 1;
#endif

} // namespace

int HostileDataFiles::secondsBound()
{
    return 10 * slowdown;
}

QString HostileDataFiles::folder()
{
    static QTemporaryDir run;
    // The result is computed once and cached. A script failure or a run past 300000 ms leaves it
    // empty for every later call.
    static const QString generated = [] {
        const QString target = run.path() + "/hostile";
        QProcess python;
        python.start("/usr/bin/python3", {TESSRA_SOURCE_DIR "/tests/data/MakeHostileFiles.py", target});
        if (!python.waitForFinished(300000) || python.exitCode() != 0) {
            qWarning("MakeHostileFiles.py failed: %s", python.readAllStandardError().constData());
            return QString();
        }
        return target;
    }();
    return generated;
}

HostileDataFiles::Probe HostileDataFiles::probe(const QString &path, int addressSpace)
{
    Probe probe;
    QProcess reader;
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    reader.start(TESSRA_BIN_DIR "/datafile_probe", {path, QString::number(addressSpace)});
    const bool ended = reader.waitForFinished(secondsBound() * 1000);
    probe.wallMs = timer.elapsed();
    if (!ended) {
        // The child is killed and then waited on, so it has ended before the failure is returned.
        reader.kill();
        reader.waitForFinished();
        probe.failure = QStringLiteral("no answer within %1 s").arg(secondsBound());
        return probe;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        probe.failure = QStringLiteral("ended abnormally (%1): %2")
                            .arg(reader.exitCode())
                            .arg(QString::fromLocal8Bit(reader.readAllStandardError().right(2000)));
        return probe;
    }
    probe.report = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    // Output that is empty or not a JSON object parses to an empty object, which counts as no
    // answer.
    probe.answered = !probe.report.isEmpty();
    if (!probe.answered)
        probe.failure = QStringLiteral("no report");
    return probe;
}
