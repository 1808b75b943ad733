// A batch download of many cloud files through MyCloudRequestProc::batchDownload
// and NetHub's download service, served by the HTTPS test server on 127.0.0.1:
//   cloud_batch_bench [--files N] [--kib K]
// The last line reads "N files, F files/s, M MiB/s, peak RSS R MiB, peak open files D",
// D being the most files of the target folder open at once.
#include "AppContextLoader.h"
#include "MyCloudRequestProc.h"
#include "OpenFileCount.h"
#include "TestHttpsServer.h"
#include "UserLoginDataProc.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <sys/resource.h>

namespace {

int argument(int argc, char **argv, const char *name, int fallback)
{
    // Scans flag and value pairs, so a flag given as the last argument falls back. The value is
    // clamped to at least 1, so a non-numeric value (atoi gives 0) becomes 1.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is read as KiB and converted to MiB.
    return usage.ru_maxrss / 1024.0;
}

bool writeConfiguration(const QString &programDir, const TestHttpsServer &server, const QString &caFile)
{
    QDir().mkpath(programDir);
    QFile file(programDir + "/SystemConfig.dll");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const int port = QUrl(QString::fromLatin1(server.url("/"))).port();
    // The [server] section with CRLF line ends points the program at the test server's port and
    // its CA file.
    file.write("[server]\r\nip=127.0.0.1\r\nport=" + QByteArray::number(port) + "\r\ncafile=" + caFile.toUtf8() +
               "\r\n");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const int files = argument(argc, argv, "--files", 2000);
    const int kib = argument(argc, argv, "--kib", 64);
    QTemporaryDir work;
    // The bench's own configuration and log, never the build's.
    if (!qEnvironmentVariableIsSet("TESSRA_PROGRAM_DIR"))
        qputenv("TESSRA_PROGRAM_DIR", (work.path() + "/program").toUtf8());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TestHttpsServer server;
    const QString programDir = qEnvironmentVariable("TESSRA_PROGRAM_DIR");
    // Set-up steps run in order and stop at the first failure.
    if (!work.isValid() || !TestHttpsServer::makeCertificates(work.path()) || !server.start(work.path(), "server") ||
        !writeConfiguration(programDir, server, work.filePath("ca.pem")) || AppContextLoader::instance()->load() != 0) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    UserLoginDataProc::getInstance().setUserLoginData(QVariantMap{{"token", "bench"}, {"maccode", "bench"}});

    const QString target = work.path() + "/downloads";
    QDir().mkpath(target);
    MyCloudRequestProc proc;
    // Answers the proc's directory request with the bench's download folder.
    QObject::connect(&proc, &MyCloudRequestProc::getExistingDirectorySignal, &proc, [&] { return target; });
    QJsonArray batch;
    // Every file uses one URL serving kib * 1024 bytes; the n query only makes each URL distinct.
    const QString url = QString::fromLatin1(server.url(QString("/data/%1").arg(kib * 1024)));
    for (int i = 0; i < files; ++i)
        batch.append(QJsonObject{{"folderType", 2},
                                 {"fileName", QString("file-%1").arg(i, 5, 10, QChar('0'))},
                                 {"fileExt", "bin"},
                                 {"fileUrl", url + QString("?n=%1").arg(i)}});
    const QString json = QString::fromUtf8(QJsonDocument(batch).toJson(QJsonDocument::Compact));

    int peakOpen = 0;
    QTimer sampler;
    // Samples open files in the target folder every 2 ms, plus once right after batchDownload
    // returns.
    QObject::connect(&sampler, &QTimer::timeout, [&] { peakOpen = std::max(peakOpen, openFilesIn(target)); });
    sampler.start(2);
    QElapsedTimer clock;
    clock.start();
    proc.batchDownload(json);
    peakOpen = std::max(peakOpen, openFilesIn(target));
    int arrived = 0;
    QTimer counter;
    QObject::connect(&counter, &QTimer::timeout, [&] {
        arrived = QDir(target).entryList({"file-*.bin"}, QDir::Files).size();
        // Quits when all names have appeared or after 600000 ms. Names alone are counted, so files
        // still being written count here.
        if (arrived >= files || clock.elapsed() > 600000)
            app.quit();
    });
    counter.start(20);
    app.exec();
    // Floored at 1 ms so the rates below never divide by zero.
    const double seconds = std::max(clock.elapsed() / 1000.0, 0.001);

    int complete = 0;
    for (const QFileInfo &file : QDir(target).entryInfoList({"file-*.bin"}, QDir::Files))
        complete += file.size() == qint64(kib) * 1024 ? 1 : 0;
    std::printf("%d of %d files complete in %.2f s\n", complete, files, seconds);
    // MiB/s is complete * kib / 1024 per second; 2000 files of 64 KiB make 125 MiB.
    std::printf("%d files, %.1f files/s, %.1f MiB/s, peak RSS %.1f MiB, peak open files %d\n", complete,
                complete / seconds, complete * kib / 1024.0 / seconds, peakRssMiB(), peakOpen);
    return complete == files ? 0 : 1;
}
