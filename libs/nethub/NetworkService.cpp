/*
 * Starts usage-data requests through the HttpApi base and routes each reply by comparing its URL
 * with the last config and data URLs. Destroying the service also destroys the shared
 * Networkmanager.
 */
#include "NetworkService.h"

#include "Log.h"
#include "MultipartBody.h"
#include "Networkmanager.h"

NetworkService::~NetworkService()
{
    Networkmanager::destroyInstance();
}

int NetworkService::getDataCollectConfig(const char *url)
{
    if (!url) {
        LOG_ERROR("NULL == url");
        return -1;
    }
    // Remembered so that handleReply can tell this reply apart; a newer call replaces it.
    m_configUrl = QString::fromUtf8(url);
    get(m_configUrl);
    return 0;
}

int NetworkService::sendDataCollectRequest(const char *url, const char *data)
{
    if (!url || !data) {
        LOG_ERROR("NULL == url || NULL == data");
        return -1;
    }
    m_dataUrl = QString::fromUtf8(url);
    setRawHeader("Content-Type", MultipartBody::contentType());
    MultipartBody body;
    body.addField(QStringLiteral("user_data"), QString::fromUtf8(data));
    post(m_dataUrl, body.body());
    return 0;
}

void NetworkService::handleReply(QNetworkReply *reply, const QByteArray &body, int code)
{
    const QString url = reply->url().toString();
    // If both URLs are the same, the reply goes to the config callback only. A reply matching
    // neither URL, or one whose callback is unset, is dropped.
    if (url == m_configUrl) {
        if (m_configCallback)
            m_configCallback(body.constData(), code);
    } else if (url == m_dataUrl) {
        if (m_dataCallback)
            m_dataCallback(body.constData(), code);
    }
}
