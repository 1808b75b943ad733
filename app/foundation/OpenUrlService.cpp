/*
 * Hands an address to the desktop only when it is a valid http or https address with a host;
 * anything else is logged and dropped.
 */
#include "OpenUrlService.h"

#include "Log.h"
#include "MessageWidget.h"

#include <QDesktopServices>

bool OpenUrlService::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

void OpenUrlService::openUrl(const QUrl &url)
{
    if (!isWebAddress(url)) {
        // User info and query are left out so credentials or tokens in the address do not reach
        // the log.
        LOG_ERROR("refused to open an address that is not http or https: %s",
                  url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toUtf8().constData());
        return;
    }
    if (!QDesktopServices::openUrl(url))
        MessageWidget::instance()->showMessage(
            tr("The corresponding program was not found to open this service."), 0);
}
