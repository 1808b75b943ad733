/*
 * Implements the application-context interface with fixed answers and no storage: every getter
 * fails or returns an empty string, every setter reports success but keeps nothing, and no service
 * can be queried or released. A service under test therefore reads an empty value board and finds
 * no other services.
 */
#pragma once

#include "IApplicationContext.h"

// A context with an empty value board and no services, for services under test.
class FakeApplicationContext final : public IApplicationContext
{
public:
    bool init() override { return true; }
    bool isInit() override { return true; }
    bool uninit() override { return false; }
    bool getBool(const char *, bool *) override { return false; }
    bool getInt32(const char *, std::int32_t *) override { return false; }
    bool getInt64(const char *, std::int64_t *) override { return false; }
    const char *getString(const char *) override { return ""; }
    bool copyString(const char *, char *, int) override { return false; }
    bool setBool(const char *, bool) override { return true; }
    bool setInt32(const char *, std::int32_t) override { return true; }
    bool setInt64(const char *, std::int64_t) override { return true; }
    bool setString(const char *, const char *) override { return true; }
    IService *QueryService(const char *) override { return nullptr; }
    bool ReleaseService(const char *) override { return false; }
};
