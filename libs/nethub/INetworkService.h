#pragma once

#include "IService.h"

extern "C" {
// The reply body (NUL-terminated, valid during the call) and the code of the
// HTTPS service's callback.
typedef int (*NetworkCallback)(const char *body, int code);
}

// Usage-data collection: fetches the collection configuration and posts the
// collected data, each reply going to its callback.
class INetworkService : public IService
{
public:
    virtual int getDataCollectConfig(const char *url) = 0;
    virtual int sendDataCollectRequest(const char *url, const char *data) = 0;
    virtual void setConfigCallback(NetworkCallback callback) = 0;
    virtual void setRequestCallback(NetworkCallback callback) = 0;

protected:
    ~INetworkService() = default;
};
