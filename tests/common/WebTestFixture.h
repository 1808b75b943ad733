#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

class QCefOriginPolicy;
class QCefView;
class QWebEngineView;

// The real browser engine for tests under an X server: our pages copied into
// the test's program folder, the engine installed with the program's own
// origin rules (or a test's), and ways to look into a page: its scripts'
// results, whether its bridge is up, the X screen.
// Call WebTestFixture::prepareApplication() before the QApplication (the web
// test main does).
class WebTestFixture
{
public:
    static void prepareApplication();

    // Copies the build's "templatelabel/" and "fonticon/" into the program folder.
    static bool installPages();
    // "SystemConfig.dll" in the program folder: [server] ip, port and cafile,
    // plus [pageurl] entries ("key=value" texts).
    static bool writeServerConfig(const QString &host, int port, const QString &caFile,
                                  const QStringList &pageUrls = {});
    // The program's own rules as start-up builds them, from the files above.
    static void installEngine();
    static void installEngine(const QCefOriginPolicy &policy);
    static void uninstallEngine();

    static QString programDir();
    // A file written under the program folder; its path.
    static QString writeProgramFile(const QString &relativePath, const QByteArray &content);

    static QWebEngineView *webView(QCefView *view);
    static bool bridgeReady(QCefView *view);
    static bool waitForBridge(QCefView *view, int timeoutMs = 20000);
    // The result of a script run in the page's main world; invalid on timeout.
    static QVariant runJavaScript(QCefView *view, const QString &script, int timeoutMs = 10000);
    // Waits until the script's result is true.
    static bool waitForScript(QCefView *view, const QString &script, int timeoutMs = 10000);

    // What the X server shows (engine content included, unlike a widget grab).
    static QImage grabScreen();
    // Saves the screen's part under the widget as <artifact dir>/<name>.png; its path.
    static QString saveScreenshot(QWidget *widget, const QString &name);
};
