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
    const CloudRequestFrame frame("HelpRequestProc::openHelpUrl");
    frame.send(CloudRequestFrame::Method::Get, &IPrefStoreService::getProtocolProtocollist,
               QStringLiteral("type=%1").arg(kHelpProtocol).toUtf8(), this,
               [this](const char *url, int code, const char *data) { openHelpUrlCallback(url, code, data, this); });
}

int HelpRequestProc::openHelpUrlCallback(const char *url, int code, const char *data, void *receiver)
{
    if (!url || !data) {
        LOG_ERROR("NULL == url || NULL == data");
        return -1;
    }
    const CloudReply reply = CloudReply::parse(data);
    if (reply.state == CloudReply::State::Unreadable) {
        LOG_ERROR("to json document fail. %d", code);
        return -1;
    }
    const QJsonObject help = reply.data().toObject();
    if (reply.succeeded() && help.contains(QStringLiteral("url")) && receiver)
        // Only a web address opens: the reply names it.
        OpenUrlService::openUrl(QUrl(help.value(QStringLiteral("url")).toString()));
    return 0;
}
