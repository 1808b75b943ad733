/*
 * Sets up the real web engine for tests and gives ways to look into its pages. Pages built with
 * the program are copied into the program folder and configuration files are written there. The
 * engine is then installed either through the program's own setup or with a given origin policy. A
 * page is reached through the QCefEnginePage behind a QCefView, and scripts run on its
 * QWebEngineView inside a local event loop that waits for the result or a timeout. Screenshots are
 * cut from a grab of the whole screen.
 */
#include "WebTestFixture.h"

#include "ProcessInfo.h"
#include "QCefEngine.h"
#include "QCefEnginePage.h"
#include "QCefOriginPolicy.h"
#include "QCefView.h"
#include "WebPageSetup.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSharedPointer>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdlib>

namespace {

// Copies every file under from to the same relative path under to (from/a/b.js becomes to/a/b.js),
// making folders as needed; false at the first copy that fails.
bool copyTree(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite an existing file, so an older copy is removed first.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

} // namespace

void WebTestFixture::prepareApplication()
{
    // Software drawing under Xvfb; the engine's own flags before it starts.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing");
    QCefEngine::prepareApplication();
}

QString WebTestFixture::programDir()
{
    return QString::fromStdString(platform::ProcessInfo::programDir());
}

bool WebTestFixture::installPages()
{
    const QString built = QStringLiteral(TESSRA_BIN_DIR);
    // Stops at the first folder that fails to copy.
    for (const char *folder : {"templatelabel", "fonticon"})
        if (!copyTree(built + "/" + folder, programDir() + folder))
            return false;
    return true;
}

bool WebTestFixture::writeServerConfig(const QString &host, int port, const QString &caFile,
                                       const QStringList &pageUrls)
{
    QByteArray text = "[server]\nip=" + host.toUtf8() + "\nport=" + QByteArray::number(port) +
                      "\ncafile=" + caFile.toUtf8() + "\n[pageurl]\n";
    for (const QString &entry : pageUrls)
        text += entry.toUtf8() + "\n";
    return !writeProgramFile(QStringLiteral("SystemConfig.dll"), text).isEmpty();
}

QString WebTestFixture::writeProgramFile(const QString &relativePath, const QByteArray &content)
{
    const QString path = programDir() + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure, the same as a failed open, and callers see it as the
    // empty path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return QString();
    return path;
}

void WebTestFixture::installEngine()
{
    WebPageSetup::install();
}

void WebTestFixture::installEngine(const QCefOriginPolicy &policy)
{
    QCefEngine::install(policy);
}

void WebTestFixture::uninstallEngine()
{
    QCefEngine::uninstall();
}

QWebEngineView *WebTestFixture::webView(QCefView *view)
{
    // Null when the view's page is not a QCefEnginePage, so callers get no web view rather than a
    // bad cast.
    auto *page = dynamic_cast<QCefEnginePage *>(view->page());
    return page ? page->webView() : nullptr;
}

bool WebTestFixture::bridgeReady(QCefView *view)
{
    auto *page = dynamic_cast<QCefEnginePage *>(view->page());
    return page && page->bridgeReady();
}

bool WebTestFixture::waitForBridge(QCefView *view, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms while processing events, which gives the page the chance to bring its
    // bridge up.
    while (!bridgeReady(view) && clock.elapsed() < timeoutMs)
        QTest::qWait(20);
    return bridgeReady(view);
}

QVariant WebTestFixture::runJavaScript(QCefView *view, const QString &script, int timeoutMs)
{
    QWebEngineView *web = webView(view);
    if (!web)
        return QVariant();
    // The answer may come after this call has given up: it must not write
    // into a frame that is gone.
    auto result = QSharedPointer<QVariant>::create();
    auto done = QSharedPointer<bool>::create(false);
    QEventLoop loop;
    // QPointer becomes null once the loop is destroyed, so a late callback does not quit a loop
    // that is gone.
    QPointer<QEventLoop> waiting(&loop);
    web->page()->runJavaScript(script, [result, done, waiting](const QVariant &value) {
        *result = value;
        *done = true;
        if (waiting)
            waiting->quit();
    });
    // The timer belongs to the loop and ends it after timeoutMs; a reply that arrives first quits
    // it earlier.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Skips the loop when the answer has already arrived.
    if (!*done)
        loop.exec();
    // The done flag decides the outcome, not the value, so an answer that arrives after the
    // timeout is dropped.
    return *done ? *result : QVariant();
}

bool WebTestFixture::waitForScript(QCefView *view, const QString &script, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // Each attempt may itself wait up to timeoutMs, so the whole wait can run past timeoutMs;
        // a false or invalid result is tried again after 50 ms.
        if (runJavaScript(view, script, timeoutMs).toBool())
            return true;
        QTest::qWait(50);
    }
    return false;
}

QImage WebTestFixture::grabScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // Window id 0 grabs the whole screen; with no screen the result is a null image.
    return screen ? screen->grabWindow(0).toImage() : QImage();
}

QString WebTestFixture::saveScreenshot(QWidget *widget, const QString &name)
{
    // The widget's area in global coordinates, which matches the full-screen grab it is cut from.
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QString folder = QStringLiteral(TESSRA_ARTIFACT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    return grabScreen().copy(area).save(path) ? path : QString();
}
