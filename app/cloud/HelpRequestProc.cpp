/*
 * Asks the cloud for protocol list entry 9 with SessionOptional, so the request goes with or
 * without a session, and opens the "url" of the reply through OpenUrlService. Nothing sent, a
 * missing address or body, an unreadable body, and a reply without a web address each end in
 * reportUnreachable, which logs and queues a message box.
 */
#include "HelpRequestProc.h"

#include "CloudReply.h"
#include "CloudRequestFrame.h"
#include "IPrefStoreService.h"
#include "Log.h"
#include "OpenUrlService.h"

#include <QJsonObject>
#include <QUrl>

namespace {

constexpr int kHelpProtocol = 9; // the protocol list entry of the help page

} // namespace

void HelpRequestProc::openHelpUrl()
{
    const CloudRequestFrame frame("HelpRequestProc::openHelpUrl", CloudRequestFrame::SessionOptional);
    const int sent =
        frame.send(CloudRequestFrame::Method::Get, &IPrefStoreService::getProtocolProtocollist,
                   QStringLiteral("type=%1").arg(kHelpProtocol).toUtf8(), this,
                   [this](const char *url, int code, const char *data) { openHelpUrlCallback(url, code, data, this); });
    // send gives -1 when the frame was not ready and nothing went out.
    if (sent != 0)
        reportUnreachable();
}

int HelpRequestProc::openHelpUrlCallback(const char *url, int code, const char *data, void *receiver)
{
    auto *help = static_cast<HelpRequestProc *>(receiver);
    if (!url || !data) {
        LOG_ERROR("NULL == url || NULL == data");
        if (help)
            help->reportUnreachable();
        return -1;
    }
    const CloudReply reply = CloudReply::read(CLOUD_CALLER, code, data);
    if (reply.isUnreadable()) {
        if (help)
            help->reportUnreachable();
        return -1;
    }
    const QJsonObject page = reply.data().toObject();
    const QUrl address(page.value(QStringLiteral("url")).toString());
    if (!help)
        return 0;
    // Only a web address opens (the service refuses and logs any other); a
    // reply that names none leaves the user without the page.
    const bool named = reply.succeeded() && page.contains(QStringLiteral("url"));
    if (named)
        OpenUrlService::openUrl(address);
    if (!named || !OpenUrlService::isWebAddress(address))
        help->reportUnreachable();
    return 0;
}

void HelpRequestProc::reportUnreachable()
{
    LOG_ERROR("the help page could not be reached");
    // The warning waits until the callback is done and is dropped if this object is gone by then.
    CloudRequestFrame::warnLater(this, tr("The help page could not be reached."));
}
