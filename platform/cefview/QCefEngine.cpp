#include "QCefEngine.h"

#include "QCefEnginePage.h"
#include "QCefOriginPolicy.h"
#include "QCefRequestFilter.h"
#include "QCefView.h"

#include <QCoreApplication>
#include <QFile>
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

void restrictSettings(QWebEngineSettings *settings)
{
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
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
