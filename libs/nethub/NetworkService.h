#pragma once

#include "HttpApi.h"
#include "INetworkService.h"
#include "ServiceBase.h"

// Usage-data collection over one request object, the service itself: a header
// set for one request stays on the next. Replies go to the callback whose URL
// they carry.
class NetworkService : public HttpApi, public ServiceBase<INetworkService>
{
    Q_OBJECT

public:
    NetworkService() = default;
    ~NetworkService() override;

    int getDataCollectConfig(const char *url) override;
    int sendDataCollectRequest(const char *url, const char *data) override;
    void setConfigCallback(NetworkCallback callback) override { m_configCallback = callback; }
    void setRequestCallback(NetworkCallback callback) override { m_dataCallback = callback; }

    void handleReply(QNetworkReply *reply, const QByteArray &body, int code) override;

private:
    QString m_configUrl;
    QString m_dataUrl;
    NetworkCallback m_configCallback = nullptr;
    NetworkCallback m_dataCallback = nullptr;
};
