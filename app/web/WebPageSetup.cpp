#include "WebPageSetup.h"

#include "Log.h"
#include "QCefEngine.h"
#include "QCefEnginePage.h"
#include "QCefOriginPolicy.h"
#include "QCefView.h"
#include "WebPagePolicy.h"

#include <QDir>
#include <QGuiApplication>

namespace {

// Captures nothing: starting the engine replaces this factory while it runs.
std::unique_ptr<QCefPage> startEngineWithFirstPage(QCefView *view)
{
    const std::shared_ptr<const QCefOriginPolicy> policy = WebPagePolicy::current();
    QCefEngine::install(*policy);
    return std::make_unique<QCefEnginePage>(view, QCefEngine::profile(), QCefEngine::policy());
}

// Without a GPU (no render node) the page's compositor and the view's scene
// graph would both run OpenGL in software, and the engine's shared context
// alone would load the software rasteriser and compile its shaders on the
// main thread before the window maps; drawn in software outright, with no
// OpenGL at all, they cost far less time and memory. A choice the user made
// in the environment stands.
void drawInSoftwareWithoutGpu()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty())
        return;
    qputenv("QT_QUICK_BACKEND", "software");
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
}

} // namespace

IPrefStoreService *WebPageSetup::prefStore()
{
    return WebPagePolicy::prefStore();
}

void WebPageSetup::prepareApplication()
{
    drawInSoftwareWithoutGpu();
    QCefEngine::prepareApplication();
}

QCefOriginPolicy WebPageSetup::originPolicy()
{
    return WebPagePolicy::build();
}

void WebPageSetup::install()
{
    // The engine aborts the program on a platform without OpenGL (offscreen,
    // as headless runs use): there the pages stay empty instead.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        LOG_ERROR("%s", "no web engine on the offscreen platform");
        return;
    }
    WebPagePolicy::setCurrent(std::make_shared<const QCefOriginPolicy>(WebPagePolicy::build()));
    QCefView::setPageFactory(&startEngineWithFirstPage);
}
