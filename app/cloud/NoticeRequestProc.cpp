/*
 * Fetches banner notices in a chain: getSysNotice asks the notice server, and its reply either
 * emits the system notice or falls back to getNormalNotice on the cloud service. Both replies pass
 * through noticeOf, which reads the body through readReply and takes the fields for the wanted
 * type from a small key table. A failed transfer or an empty body still counts as readable and
 * yields an empty notice, so only an unparseable body stops the chain.
 */
#include "NoticeRequestProc.h"

#include "CloudRequestFrame.h"
#include "IPrefStoreService.h"
#include "Log.h"

#include <QJsonObject>

namespace {
// The only status whose body is read; it is also handed to CloudReply::read as the expected
// status.
constexpr int HttpOk = 200;
} // namespace

NoticeRequestProc::NoticeRequestProc(QObject *parent) : QObject(parent) {}

void NoticeRequestProc::getSysNotice()
{
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity |
                                                    CloudRequestFrame::QuietOptions |
                                                    CloudRequestFrame::QuietHttps);
    // Without a ready frame nothing is sent and no banner signal follows.
    if (!frame.isReady())
        return;
    IPrefStoreService *options = frame.options();
    // The three option values are joined with no separators, so each must carry its own slashes;
    // the query fixes type 1.
    const QString address = QStringLiteral("https://%1%2%3?type=1")
                                .arg(QString::fromUtf8(options->getNoticeSysnoticeip()),
                                     QString::fromUtf8(options->getServerBase()),
                                     QString::fromUtf8(options->getNoticeSysnoticereq()));
    // Unlike send below, this takes a full address; the reply is forwarded to the static handler
    // with this object as userData.
    frame.sendGetElsewhere(address, this, [this](const char *url, int httpCode, const char *data) {
        getSysNoticeResult(url, httpCode, data, this);
    });
}

void NoticeRequestProc::getNormalNotice()
{
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity |
                                                    CloudRequestFrame::QuietOptions |
                                                    CloudRequestFrame::QuietHttps);
    if (!frame.isReady())
        return;
    // The path comes from the option getter on the configured cloud service; a GET carries an
    // empty body.
    frame.send(CloudRequestFrame::Method::Get, &IPrefStoreService::getNoticeNormalnoticereq, QByteArray(),
               this, [this](const char *url, int httpCode, const char *data) {
                   getNormalNoticeResult(url, httpCode, data, this);
               });
}

QVariantMap NoticeRequestProc::readReply(int httpCode, const char *data, bool *ok)
{
    *ok = true;
    // A non-200 status or a null body gives an empty map with ok still true, so callers see no
    // "code" and treat it as no notice.
    if (httpCode != HttpOk || !data)
        return QVariantMap();
    LOG_TRACE("code=%d,data=%s", httpCode, data);
    const CloudReply reply = CloudReply::read(CLOUD_CALLER, HttpOk, data);
    if (reply.isUnreadable()) {
        *ok = false;
        return QVariantMap();
    }
    return reply.object.toVariantMap();
}

NoticeData NoticeRequestProc::noticeOf(int httpCode, const char *data, int type, bool *readable)
{
    // Where each kind of notice keeps its text and its address.
    struct Keys
    {
        int type;
        const char *text;
        const char *url;
    };
    static const Keys keys[] = {
        {NoticeData::System, "description", "url"},
        {NoticeData::Normal, "push_desc", "send_link_path"},
    };
    // Starts as type None with empty text and url, which is what every early return hands back.
    NoticeData notice;
    const QVariantMap reply = readReply(httpCode, data, readable);
    // A "code" sent as the text "100" counts, as the variant reads it.
    if (!*readable || reply.value(QStringLiteral("code")).toInt() != 100)
        return notice;
    const QVariantMap fields = reply.value(QStringLiteral("data")).toMap();
    // Types in the table are distinct, so at most one row fills the notice; a type without a row
    // leaves it empty.
    for (const Keys &row : keys) {
        if (row.type != type)
            continue;
        notice.type = type;
        notice.text = fields.value(QLatin1String(row.text)).toString();
        notice.url = fields.value(QLatin1String(row.url)).toString();
    }
    return notice;
}

int NoticeRequestProc::getSysNoticeResult(const char *, int httpCode, const char *data, void *userData)
{
    auto *self = static_cast<NoticeRequestProc *>(userData);
    if (!self)
        return -1;
    bool readable = false;
    NoticeData notice = noticeOf(httpCode, data, NoticeData::System, &readable);
    // An unparseable body returns -1 and does not fall back to the normal notice.
    if (!readable)
        return -1;
    // Any empty text falls back, including a failed transfer, a code other than 100, or
    // {"code":100,"data":{"description":""}}.
    if (!notice.text.isEmpty())
        emit self->showBannerNoticeSignal(notice);
    else
        self->getNormalNotice();
    return 0;
}

int NoticeRequestProc::getNormalNoticeResult(const char *, int httpCode, const char *data, void *userData)
{
    auto *self = static_cast<NoticeRequestProc *>(userData);
    if (!self)
        return -1;
    bool readable = false;
    NoticeData notice = noticeOf(httpCode, data, NoticeData::Normal, &readable);
    if (!readable)
        return -1;
    // An empty normal notice emits nothing and ends the chain.
    if (!notice.text.isEmpty())
        emit self->showBannerNoticeSignal(notice);
    return 0;
}
