#include "QCefEngine.h"

#include "QCefEnginePage.h"
#include "QCefOriginPolicy.h"
#include "QCefRequestFilter.h"
#include "QCefView.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineDownloadItem>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <cstdlib>
#include <unistd.h>

namespace {

struct EngineState
{
    std::shared_ptr<const QCefOriginPolicy> policy;
    QWebEngineProfile *profile = nullptr;
};

EngineState &state()
{
    static EngineState engine;
    return engine;
}

QByteArray resourceText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QWebEngineScript bridgeScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("tessra-bridge"));
    script.setSourceCode(QString::fromUtf8(resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + "\n" +
                                           resourceText(QStringLiteral(":/cefview/qcefbridge.js"))));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

// The program's own content policy, set in every frame as its document is
// made, before the parser has put in anything that could run. A policy given
// by a <meta> in the head holds for the document once inserted, so the
// element (and a root made only to hold it) goes again at once and the parser
// builds the page's own markup; the page's own policy can only narrow it.
// It runs in the page's own world, before any script of the page, so what
// it takes away from the page's window is gone for the page.
QWebEngineScript contentPolicyScript(const QCefOriginPolicy &policy)
{
    const QString source = QStringLiteral(
        "(function (policy) {\n"
        "    var html = 'http://www.w3.org/1999/xhtml';\n"
        "    var root = document.documentElement;\n"
        "    var made = !root;\n"
        "    if (made)\n"
        "        root = document.appendChild(document.createElementNS(html, 'html'));\n"
        "    var head = document.head || root.insertBefore(document.createElementNS(html, 'head'), root.firstChild);\n"
        "    var meta = document.createElementNS(html, 'meta');\n"
        "    meta.setAttribute('http-equiv', 'Content-Security-Policy');\n"
        "    meta.setAttribute('content', policy);\n"
        "    head.appendChild(meta);\n"
        "    head.removeChild(meta);\n"
        "    if (made)\n"
        "        document.removeChild(root);\n"
        "    else if (head !== document.head)\n"
        "        root.removeChild(head);\n"
        "    // Peer connections reach the hosts a page names through the ICE\n"
        "    // servers it lists, outside any content policy: there are none.\n"
        "    ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel', 'RTCIceTransport']\n"
        "        .forEach(function (name) { delete window[name]; });\n"
        "})(%1);")
        .arg(QString::fromUtf8(QJsonDocument(QJsonArray{policy.contentPolicy()}).toJson(QJsonDocument::Compact))
                 .mid(1)
                 .chopped(1));
    QWebEngineScript script;
    script.setName(QStringLiteral("tessra-content-policy"));
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

void restrictSettings(QWebEngineSettings *settings)
{
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
}

QWebEngineProfile *makeProfile(const std::shared_ptr<const QCefOriginPolicy> &policy)
{
    // No storage name: off the record, nothing written to disk.
    auto *profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    profile->setUrlRequestInterceptor(new QCefRequestFilter(policy, profile));
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadItem *download) { download->cancel(); });
    profile->scripts()->insert(contentPolicyScript(*policy));
    profile->scripts()->insert(bridgeScript());
    restrictSettings(profile->settings());
    return profile;
}

} // namespace

void QCefEngine::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}

void QCefEngine::install(const QCefOriginPolicy &policy)
{
    Q_INIT_RESOURCE(cefview);
    EngineState &engine = state();
    engine.policy = std::make_shared<const QCefOriginPolicy>(policy);
    if (engine.profile) {
        // Pages made from now on use the new rules; the old profile goes with the application.
        engine.profile = nullptr;
    }
    engine.profile = makeProfile(engine.policy);
    QCefView::setPageFactory([](QCefView *view) -> std::unique_ptr<QCefPage> {
        return std::make_unique<QCefEnginePage>(view, state().profile, state().policy);
    });
}

void QCefEngine::uninstall()
{
    QCefView::setPageFactory(nullptr);
}

QWebEngineProfile *QCefEngine::profile()
{
    return state().profile;
}

std::shared_ptr<const QCefOriginPolicy> QCefEngine::policy()
{
    return state().policy;
}
