// Makes one download through libNetHub.so and then lets the application object
// go, as a program does that keeps the module's services to the end ("keep") or
// releases them and unloads the module first ("unload"):
//   nethub_lifetime_child keep|unload
// Prints how many of Qt's network threads still run once the application object
// is gone, and exits 0 only when none does: one that runs on into the exit-time
// teardown of TLS can crash the process.
#include "DynamicLibrary.h"
#include "FakeApplicationContext.h"
#include "IDownloadService.h"
#include "TestHttpsServer.h"
#include "ThreadCount.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

int onFinished(const QString &, const QByteArray &, void *done)
{
    *static_cast<int *>(done) = 1;
    return 0;
}

int onError(const QString &, int, void *done)
{
    *static_cast<int *>(done) = -1;
    return 0;
}

bool trustTestCa(const QTemporaryDir &folder)
{
    QFile file(qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/SystemConfig.dll");
    const QByteArray text = "[server]\r\nip=127.0.0.1\r\ncafile=" + folder.filePath("ca.pem").toUtf8() + "\r\n";
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

int main(int argc, char **argv)
{
    const bool unload = argc > 1 && qstrcmp(argv[1], "unload") == 0;
    QTemporaryDir folder;
    platform::DynamicLibrary nethub;
    {
        QCoreApplication app(argc, argv);
        auto server = std::make_unique<TestHttpsServer>();
        if (!folder.isValid() || !TestHttpsServer::makeCertificates(folder.path()) || !trustTestCa(folder) ||
            !server->start(folder.path(), "server") || !nethub.open(TESSRA_BIN_DIR "/libNetHub.so")) {
            std::fprintf(stderr, "set-up failed\n");
            return 2;
        }
        using Get = int (*)(IDownloadService **);
        using Release = int (*)(IService *);
        auto get = reinterpret_cast<Get>(nethub.symbol("getDownloadServiceInterface"));
        auto release = reinterpret_cast<Release>(nethub.symbol("releaseDownloadServiceInterface"));
        IDownloadService *service = nullptr;
        FakeApplicationContext context;
        if (!get || !release || get(&service) != 0 || !service || !service->init(&context)) {
            std::fprintf(stderr, "no download service\n");
            return 2;
        }
        DownloadRequest request;
        request.url = QString::fromLatin1(server->url("/data/4096"));
        int done = 0;
        if (service->download(request, &done, &onFinished, nullptr, &onError) != 0)
            return 2;
        const QDeadlineTimer deadline(30000);
        while (done == 0 && !deadline.hasExpired())
            app.processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (done != 1) {
            std::fprintf(stderr, "the download did not arrive\n");
            return 2;
        }
        if (unload) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            release(service);
            nethub.close();
        }
        // With "keep" the service outlives the application object, as the
        // module's services in the program's context do.
    }
    const int left = threadsNamedAfterSettling("QNetworkAccess");
    std::printf("network threads after the application: %d\n", left);
    std::fflush(stdout);
    return left == 0 ? 0 : 1;
}
