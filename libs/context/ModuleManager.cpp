/*
 * Maps a service name to its row in the service table and that row's module to a row in the module
 * table. It loads the module through the loader, calls the export named after the service, and
 * caches the initialised instance per service row. Lookups read the cache without a lock;
 * creating, releasing and loading run under the process lock, so one service is never made twice
 * at once. Libraries stay open until destruction, when every service is released first. Services
 * created before setContext get a null context.
 */
#include "ModuleManager.h"

#include "IService.h"
#include "Log.h"
#include "ProgramFolderLoader.h"

#include <cstring>

// Several services can share a module: the three NetHub rows load one library. The row order
// indexes m_instances.
const std::array<ModuleManager::ServiceRow, ModuleManager::serviceCount> ModuleManager::serviceTable = {{
    {"getMetricSinkServiceInterface", "MetricSink"}, // usage data; does not ship
    {"getNetworkServiceInterface", "NetHub"},
    {"getHttpsServiceInterface", "NetHub"},
    {"getDownloadServiceInterface", "NetHub"},
    {"getLinkProbeServiceInterface", "LinkProbe"}, // network check; does not ship
    {"getPrefStoreServiceInterface", "PrefStore"},
    {"getUserOptionServiceInterface", "PrefStore"},
    {"getHostProbeServiceInterface", "HostProbe"},
    {"getStoreKeepServiceInterface", "StoreKeep"}, // local data; does not ship
}};

// The row order indexes m_handles. A module named in serviceTable but absent here makes load
// answer null.
const std::array<const char *, ModuleManager::moduleCount> ModuleManager::moduleTable = {
    {"MetricSink", "NetHub", "LinkProbe", "PrefStore", "HostProbe", "StoreKeep"}};

namespace {

using CreateService = int (*)(IService **service);

} // namespace

ModuleManager::ModuleManager(std::unique_ptr<ModuleLoader> loader)
    : m_loader(loader ? std::move(loader) : std::make_unique<ProgramFolderLoader>()), m_loadLock("Module")
{
}

ModuleManager::~ModuleManager()
{
    // Every service goes before any library, so no release runs unloaded code.
    for (auto &instance : m_instances) {
        if (IService *service = instance.exchange(nullptr))
            service->release();
    }
    for (void *&handle : m_handles) {
        // Only modules that were opened hold a handle; a failed open left the slot null.
        if (handle)
            m_loader->close(handle);
        handle = nullptr;
    }
}

bool ModuleManager::setContext(IApplicationContext *context)
{
    m_context = context;
    return true;
}

bool ModuleManager::uninitAll()
{
    for (auto &instance : m_instances) {
        // This acquire load pairs with the release store in QueryService, so uninit only ever sees
        // a fully initialised service.
        if (IService *service = instance.load(std::memory_order_acquire))
            service->uninit();
    }
    return true;
}

int ModuleManager::serviceRow(const char *serviceName)
{
    for (std::size_t row = 0; row < serviceTable.size(); ++row) {
        if (std::strcmp(serviceTable[row].serviceName, serviceName) == 0)
            return static_cast<int>(row);
    }
    return -1;
}

int ModuleManager::moduleRow(const char *moduleName)
{
    for (std::size_t row = 0; row < moduleTable.size(); ++row) {
        if (std::strcmp(moduleTable[row], moduleName) == 0)
            return static_cast<int>(row);
    }
    return -1;
}

IService *ModuleManager::QueryService(const char *serviceName)
{
    if (!serviceName) {
        LOG_ERROR("NULL == serviceName");
        return nullptr;
    }
    const int row = serviceRow(serviceName);
    if (row < 0)
        return nullptr;
    std::atomic<IService *> &instance = m_instances[static_cast<std::size_t>(row)];
    if (IService *cached = instance.load(std::memory_order_acquire))
        return cached;

    std::lock_guard<ProcessLock> guard(m_loadLock);
    // Checked again under the lock, because another thread may have created the service while this
    // one waited.
    if (IService *madeMeanwhile = instance.load(std::memory_order_acquire))
        return madeMeanwhile;
    IService *service = load(serviceName, serviceTable[static_cast<std::size_t>(row)].moduleName);
    // Initialised before it is published: no caller ever sees a half-made service.
    if (service)
        service->init(m_context);
    // A failed load stores null, so the next query tries the whole load again.
    instance.store(service, std::memory_order_release);
    return service;
}

IService *ModuleManager::load(const char *serviceName, const char *moduleName)
{
    if (!serviceName || !moduleName) {
        LOG_ERROR("NULL == serviceName || NULL == moduleName");
        return nullptr;
    }
    const int row = moduleRow(moduleName);
    if (row < 0)
        return nullptr;
    void *&handle = m_handles[static_cast<std::size_t>(row)];
    if (!handle)
        handle = m_loader->open(moduleName); // a failed load is tried again next time
    if (!handle)
        return nullptr;
    // A module that lacks the export gives null here, and the query answers null.
    auto create = reinterpret_cast<CreateService>(m_loader->symbol(handle, serviceName));
    if (!create)
        return nullptr;
    IService *service = nullptr;
    // Only the written pointer counts: a creator that writes nothing leaves the service null.
    create(&service);
    return service;
}

bool ModuleManager::ReleaseService(const char *serviceName)
{
    if (!serviceName) {
        LOG_ERROR("NULL == serviceName");
        return false;
    }
    const int row = serviceRow(serviceName);
    if (row < 0)
        return false;
    std::lock_guard<ProcessLock> guard(m_loadLock);
    // The exchange empties the slot before release, so a lock-free reader that loads it afterwards
    // finds null and goes on to create a fresh instance.
    if (IService *service = m_instances[static_cast<std::size_t>(row)].exchange(nullptr))
        service->release();
    return true;
}
