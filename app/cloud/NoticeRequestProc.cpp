#include "NoticeRequestProc.h"

#include "CloudRequestFrame.h"
#include "IPrefStoreService.h"
#include "Log.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {
constexpr int HttpOk = 200;
} // namespace

NoticeRequestProc::NoticeRequestProc(QObject *parent) : QObject(parent) {}

void NoticeRequestProc::getSysNotice()
{
    const CloudRequestFrame frame(CLOUD_CALLER, CloudRequestFrame::NeedsMachineIdentity |
                                                    CloudRequestFrame::QuietOptions |
                                                    CloudRequestFrame::QuietHttps);
    if (!frame.isReady())
        return;
    IPrefStoreService *options = frame.options();
    const QString address = QStringLiteral("https://%1%2%3?type=1")
                                .arg(QString::fromUtf8(options->getNoticeSysnoticeip()),
                                     QString::fromUtf8(options->getServerBase()),
                                     QString::fromUtf8(options->getNoticeSysnoticereq()));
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
    frame.send(CloudRequestFrame::Method::Get, &IPrefStoreService::getNoticeNormalnoticereq, QByteArray(),
               this, [this](const char *url, int httpCode, const char *data) {
                   getNormalNoticeResult(url, httpCode, data, this);
               });
}

QVariantMap NoticeRequestProc::readReply(int httpCode, const char *data, bool *ok)
{
    *ok = true;
    if (httpCode != HttpOk || !data)
        return QVariantMap();
    LOG_TRACE("code=%d,data=%s", httpCode, data);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(data), &error);
    if (error.error != QJsonParseError::NoError || document.isNull() || document.isEmpty()) {
        LOG_ERROR("to json document fail. %d", HttpOk);
        *ok = false;
        return QVariantMap();
    }
    return document.toVariant().toMap();
}

int NoticeRequestProc::getSysNoticeResult(const char *, int httpCode, const char *data, void *userData)
{
    auto *self = static_cast<NoticeRequestProc *>(userData);
    if (!self)
        return -1;
    bool ok = false;
    const QVariantMap reply = readReply(httpCode, data, &ok);
    if (!ok)
        return -1;
    // A "code" sent as the text "100" counts, as the variant reads it.
    if (reply.value(QStringLiteral("code")).toInt() == 100) {
        const QVariantMap notice = reply.value(QStringLiteral("data")).toMap();
        const QString description = notice.value(QStringLiteral("description")).toString();
        if (!description.isEmpty()) {
            self->emitNotice(NoticeData::System, description, notice.value(QStringLiteral("url")).toString());
            return 0;
        }
    }
    self->getNormalNotice();
    return 0;
}

int NoticeRequestProc::getNormalNoticeResult(const char *, int httpCode, const char *data, void *userData)
{
    auto *self = static_cast<NoticeRequestProc *>(userData);
    if (!self)
        return -1;
    bool ok = false;
    const QVariantMap reply = readReply(httpCode, data, &ok);
    if (!ok)
        return -1;
    if (reply.value(QStringLiteral("code")).toInt() == 100) {
        const QVariantMap notice = reply.value(QStringLiteral("data")).toMap();
        const QString text = notice.value(QStringLiteral("push_desc")).toString();
        if (!text.isEmpty())
            self->emitNotice(NoticeData::Normal, text,
                             notice.value(QStringLiteral("send_link_path")).toString());
    }
    return 0;
}

void NoticeRequestProc::emitNotice(int type, const QString &text, const QString &url)
{
    NoticeData notice;
    notice.type = type;
    notice.text = text;
    notice.url = url;
    emit showBannerNoticeSignal(notice);
}
