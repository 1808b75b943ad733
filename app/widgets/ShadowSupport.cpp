/*
 * Decides once, in the singleton's constructor, whether translucent windows are available. On xcb
 * the compositing manager is asked only when the X11 extras are built in; otherwise the answer
 * stays false. Platforms starting with wayland, and the offscreen platform, count as translucent.
 */
#include "ShadowSupport.h"

#include <QGuiApplication>

#ifdef TESSRA_HAVE_X11EXTRAS
#include <QX11Info>
#endif

ShadowSupport &ShadowSupport::instance()
{
    static ShadowSupport support;
    return support;
}

ShadowSupport::ShadowSupport()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
#ifdef TESSRA_HAVE_X11EXTRAS
        m_translucent = QX11Info::isCompositingManagerRunning();
#endif
    } else {
        // Wayland always composes; the offscreen platform keeps the alpha channel.
        m_translucent =
            platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("offscreen");
    }
}
