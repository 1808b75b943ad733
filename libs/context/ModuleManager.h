#pragma once

#include "ModuleLoader.h"
#include "ProcessLock.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>

class IApplicationContext;
class IService;

// Turns a service name (the name of the library export that creates it) into a
// live service: loads each library once, on the first request for one of its
// services, creates and initialises each service once and hands the cached
// instance out afterwards. Owns the services and libraries until it is destroyed.
class ModuleManager
{
public:
    struct ServiceRow
    {
        const char *serviceName;
        const char *moduleName;
    };
    static constexpr std::size_t serviceCount = 9;
    static constexpr std::size_t moduleCount = 6;
    // Searched first to last; names compare byte for byte.
    static const std::array<ServiceRow, serviceCount> serviceTable;
    static const std::array<const char *, moduleCount> moduleTable;

    explicit ModuleManager(std::unique_ptr<ModuleLoader> loader = nullptr);
    ~ModuleManager();
    ModuleManager(const ModuleManager &) = delete;
    ModuleManager &operator=(const ModuleManager &) = delete;

    // The context every service gets in its init.
    bool setContext(IApplicationContext *context);
    // Uninitialises every cached service; they stay cached.
    bool uninitAll();
    // Null for a name outside the table or one whose library or export is missing.
    IService *QueryService(const char *serviceName);
    // Releases the cached service so the next query makes a new one. True for any
    // name of the table, also when nothing was cached.
    bool ReleaseService(const char *serviceName);

private:
    static int serviceRow(const char *serviceName);
    static int moduleRow(const char *moduleName);
    IService *load(const char *serviceName, const char *moduleName);

    std::unique_ptr<ModuleLoader> m_loader;
    IApplicationContext *m_context = nullptr;
    // Read without a lock on the fast path, so published with release/acquire.
    std::array<std::atomic<IService *>, serviceCount> m_instances{};
    std::array<void *, moduleCount> m_handles{};
    ProcessLock m_loadLock;
};
