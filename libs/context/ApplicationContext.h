#pragma once

#include "IApplicationContext.h"
#include "ModuleManager.h"
#include "ThreadTextBuffer.h"
#include "ValueStore.h"

#include <atomic>
#include <memory>
#include <string>

// The process's application context: a board of named values in four separate
// stores, one per type, and the services through the module manager. The board
// lives as long as the context; values are never removed.
class ApplicationContext final : public IApplicationContext
{
public:
    explicit ApplicationContext(std::unique_ptr<ModuleManager> modules = nullptr);
    ~ApplicationContext();
    ApplicationContext(const ApplicationContext &) = delete;
    ApplicationContext &operator=(const ApplicationContext &) = delete;

    bool init() override;
    bool isInit() override;
    // Uninitialises the services but keeps them cached; the context stays bound.
    bool uninit() override;
    bool getBool(const char *key, bool *value) override;
    bool getInt32(const char *key, std::int32_t *value) override;
    bool getInt64(const char *key, std::int64_t *value) override;
    const char *getString(const char *key) override;
    // False, with the destination untouched, when the value and its terminator do
    // not fit.
    bool copyString(const char *key, char *destination, int size) override;
    bool setBool(const char *key, bool value) override;
    bool setInt32(const char *key, std::int32_t value) override;
    bool setInt64(const char *key, std::int64_t value) override;
    bool setString(const char *key, const char *value) override;
    IService *QueryService(const char *serviceName) override;
    bool ReleaseService(const char *serviceName) override;

    // The first hand-out binds the module manager to this context, later ones
    // change nothing.
    void bindOnce();
    ModuleManager &modules() { return *m_modules; }

private:
    std::unique_ptr<ModuleManager> m_modules;
    ValueStore<bool> m_bools{"bool"};
    ValueStore<std::int32_t> m_int32s{"int32"};
    ValueStore<std::int64_t> m_int64s{"int64"};
    ValueStore<std::string> m_strings{"string"};
    ThreadTextBuffer m_stringResults;
    std::atomic<bool> m_bound{false};
};
