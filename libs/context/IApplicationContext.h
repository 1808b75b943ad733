#pragma once

#include <cstdint>

class IService;

// The application context VCore hands out: a board of named, typed values shared
// by every deliverable of the process, and the services by name.
class IApplicationContext
{
public:
    virtual bool init() = 0;
    virtual bool isInit() = 0;
    virtual bool uninit() = 0;
    virtual bool getBool(const char *key, bool *value) = 0;
    virtual bool getInt32(const char *key, std::int32_t *value) = 0;
    virtual bool getInt64(const char *key, std::int64_t *value) = 0;
    // Never null. The text stays valid until the same thread's next getString.
    virtual const char *getString(const char *key) = 0;
    virtual bool copyString(const char *key, char *destination, int size) = 0;
    virtual bool setBool(const char *key, bool value) = 0;
    virtual bool setInt32(const char *key, std::int32_t value) = 0;
    virtual bool setInt64(const char *key, std::int64_t value) = 0;
    virtual bool setString(const char *key, const char *value) = 0;
    virtual IService *QueryService(const char *serviceName) = 0;
    virtual bool ReleaseService(const char *serviceName) = 0;

protected:
    ~IApplicationContext() = default;
};

// VCore's exports.
extern "C" {
typedef int (*GetApplicationContextFunction)(IApplicationContext **context);
typedef int (*ReleaseApplicationContextFunction)(IApplicationContext *context);
}
