/*
 * Tests ModuleManager against a fake library loader. Each test builds a FakeMachine that says
 * which libraries exist and what they export. The loader, the service creators and the services
 * record every open, symbol lookup, create, init, uninit, release and close into its event list.
 * Tests count or compare those events to check one load per library, retries after failures, a
 * single creation under concurrent first queries, and the order of teardown. g_machine points at
 * the current machine; init sets it before the manager exists and cleanup clears it after the
 * manager is gone.
 */
#include "ModuleManager.h"
#include "ServiceBase.h"
#include "TestRegistry.h"

#include <QTest>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A machine of fake libraries: which exist, which exports each has, and the
// record of everything the manager did with them.
struct FakeMachine
{
    // One fake library: present false makes open fail, exports lists the symbols that symbol()
    // resolves, and exportsLeavingNothing lists those whose creator returns 0 but hands back no
    // service.
    struct Library
    {
        bool present = true;
        std::set<std::string> exports;
        std::set<std::string> exportsLeavingNothing;
    };
    std::map<std::string, Library> libraries;
    // Guards events in record and count, which run on several threads in the concurrency test;
    // tests read events directly only while no other thread runs.
    std::mutex mutex;
    std::vector<std::string> events;
    // Sleep inside every creator call, which widens the window in which concurrent first queries
    // could create twice.
    std::chrono::milliseconds createDelay{0};

    void record(const std::string &event)
    {
        std::lock_guard<std::mutex> guard(mutex);
        events.push_back(event);
    }
    int count(const std::string &event)
    {
        std::lock_guard<std::mutex> guard(mutex);
        return int(std::count(events.begin(), events.end(), event));
    }
};

// Creators are plain function pointers and services have no handle on the test, so both reach the
// current machine through this pointer.
FakeMachine *g_machine = nullptr;

class FakeService : public ServiceBase<IService>
{
public:
    explicit FakeService(std::string name) : m_serviceName(std::move(name)) {}
    ~FakeService() override { g_machine->record("release " + m_serviceName); }
    bool init(IApplicationContext *context) override
    {
        g_machine->record("init " + m_serviceName);
        return ServiceBase::init(context);
    }
    void uninit() override
    {
        g_machine->record("uninit " + m_serviceName);
        ServiceBase::uninit();
    }

private:
    std::string m_serviceName;
};

// The creator for one row of ModuleManager::serviceTable takes its service name and library from
// that row, so the row must be a compile-time parameter.
template <std::size_t Row> int createService(IService **service)
{
    const std::string name = ModuleManager::serviceTable[Row].serviceName;
    g_machine->record("create " + name);
    std::this_thread::sleep_for(g_machine->createDelay);
    const auto &library = g_machine->libraries[ModuleManager::serviceTable[Row].moduleName];
    *service = library.exportsLeavingNothing.count(name) ? nullptr : new FakeService(name);
    return 0;
}

// Expands to one createService per row index; rows 0, 1, 2 give {&createService<0>,
// &createService<1>, &createService<2>}.
template <std::size_t... Rows>
constexpr std::array<int (*)(IService **), sizeof...(Rows)> makeCreators(std::index_sequence<Rows...>)
{
    return {{&createService<Rows>...}};
}

const auto creators = makeCreators(std::make_index_sequence<ModuleManager::serviceCount>());

class FakeLoader final : public ModuleLoader
{
public:
    // The handle is the address of the machine's Library entry, and std::map keeps that address
    // stable while other entries are added.
    void *open(const char *moduleName) override
    {
        g_machine->record(std::string("open ") + moduleName);
        auto found = g_machine->libraries.find(moduleName);
        if (found == g_machine->libraries.end() || !found->second.present)
            return nullptr;
        return &found->second;
    }
    // A symbol is found only if the library lists it as an export; it then resolves to the creator
    // of the table row with that service name, whichever module that row names.
    void *symbol(void *handle, const char *name) override
    {
        g_machine->record(std::string("symbol ") + name);
        const auto *library = static_cast<FakeMachine::Library *>(handle);
        if (!library->exports.count(name))
            return nullptr;
        for (std::size_t row = 0; row < ModuleManager::serviceCount; ++row) {
            if (name == std::string(ModuleManager::serviceTable[row].serviceName))
                return reinterpret_cast<void *>(creators[row]);
        }
        return nullptr;
    }
    // Finds the library by comparing addresses with the handle, so the close event carries the
    // library's name.
    void close(void *handle) override
    {
        for (const auto &entry : g_machine->libraries) {
            if (&entry.second == handle)
                g_machine->record("close " + entry.first);
        }
    }
};

} // namespace

class ModuleManagerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeMachine> m_machine;
    std::unique_ptr<ModuleManager> m_manager;
    // Its address serves only as a recognisable context pointer, handed to the manager and
    // compared with what services received.
    int m_contextMarker = 0;

    IApplicationContext *context() { return reinterpret_cast<IApplicationContext *>(&m_contextMarker); }

private slots:
    // Each test gets a fresh machine with three present libraries and a manager using a
    // FakeLoader; g_machine is set first because the manager's work records into it.
    void init()
    {
        m_machine = std::make_unique<FakeMachine>();
        g_machine = m_machine.get();
        m_machine->libraries["NetHub"].exports = {"getHttpsServiceInterface", "getDownloadServiceInterface",
                                                  "getNetworkServiceInterface"};
        m_machine->libraries["PrefStore"].exports = {"getPrefStoreServiceInterface",
                                                     "getUserOptionServiceInterface"};
        m_machine->libraries["HostProbe"].exports = {"getHostProbeServiceInterface"};
        m_manager = std::make_unique<ModuleManager>(std::make_unique<FakeLoader>());
        m_manager->setContext(context());
    }

    // The manager goes first, because its destruction uninitialises, releases and closes,
    // recording into the machine, which must still exist.
    void cleanup()
    {
        m_manager.reset();
        g_machine = nullptr;
        m_machine.reset();
    }

    // Every service row must name a module listed in moduleTable; a failure reports the service
    // name.
    void everyServiceNamesAModuleOfTheTable()
    {
        for (const auto &row : ModuleManager::serviceTable) {
            const auto &modules = ModuleManager::moduleTable;
            QVERIFY2(std::find_if(modules.begin(), modules.end(),
                                  [&](const char *module) {
                                      return std::string(module) == row.moduleName;
                                  }) != modules.end(),
                     row.serviceName);
        }
    }

    // Repeated queries give the same pointer, and a second service of the same library neither
    // reopens NetHub nor recreates the first; the service got the manager's context and is
    // initialised.
    void servicesOfOneLibraryCostOneLoad()
    {
        IService *https = m_manager->QueryService("getHttpsServiceInterface");
        QVERIFY(https);
        QCOMPARE(m_manager->QueryService("getHttpsServiceInterface"), https);
        IService *download = m_manager->QueryService("getDownloadServiceInterface");
        QVERIFY(download);
        QVERIFY(download != https);
        QCOMPARE(m_machine->count("open NetHub"), 1);
        QCOMPARE(m_machine->count("create getHttpsServiceInterface"), 1);
        QCOMPARE(m_machine->count("init getHttpsServiceInterface"), 1);
        QCOMPARE(static_cast<FakeService *>(https)->context(), context());
        QVERIFY(https->isInit());
    }

    // An absent library is not remembered as failed: each query opens it again, so once it is
    // present the third query succeeds.
    void missingLibraryIsTriedAgainOnTheNextQuery()
    {
        m_machine->libraries["NetHub"].present = false;
        QVERIFY(!m_manager->QueryService("getNetworkServiceInterface"));
        QVERIFY(!m_manager->QueryService("getNetworkServiceInterface"));
        QCOMPARE(m_machine->count("open NetHub"), 2);
        m_machine->libraries["NetHub"].present = true;
        QVERIFY(m_manager->QueryService("getNetworkServiceInterface"));
        QCOMPARE(m_machine->count("open NetHub"), 3);
    }

    // The library stays loaded after the first open, but the missing symbol is looked up again on
    // every query.
    void missingExportIsLookedUpAgainInTheLoadedLibrary()
    {
        m_machine->libraries["PrefStore"].exports.erase("getUserOptionServiceInterface");
        QVERIFY(!m_manager->QueryService("getUserOptionServiceInterface"));
        QVERIFY(!m_manager->QueryService("getUserOptionServiceInterface"));
        QCOMPARE(m_machine->count("open PrefStore"), 1);
        QCOMPARE(m_machine->count("symbol getUserOptionServiceInterface"), 2);
    }

    // The creator succeeds but leaves no instance, so nothing is initialised and the query gives
    // null.
    void exportLeavingNoInstanceIsNotInitialised()
    {
        m_machine->libraries["HostProbe"].exportsLeavingNothing = {"getHostProbeServiceInterface"};
        QVERIFY(!m_manager->QueryService("getHostProbeServiceInterface"));
        QCOMPARE(m_machine->count("create getHostProbeServiceInterface"), 1);
        QCOMPARE(m_machine->count("init getHostProbeServiceInterface"), 0);
    }

    // A name outside the table (here differing only in case) and a null name open nothing; a table
    // name whose module the machine lacks makes one open attempt, which fails.
    void namesOutsideTheTableLoadNothing()
    {
        QVERIFY(!m_manager->QueryService("gethttpsserviceinterface"));
        QVERIFY(!m_manager->QueryService("getLinkProbeServiceInterface")); // in the table, library absent
        QVERIFY(!m_manager->QueryService(nullptr));
        QCOMPARE(m_machine->count("open NetHub"), 0);
        QCOMPARE(m_machine->count("open LinkProbe"), 1);
    }

    // Eight threads wait on one condition variable so their first queries start together; there
    // must be exactly one creation and one init, and every thread sees the same initialised
    // instance.
    void firstQueriesFromManyThreadsMakeOneInstance()
    {
        m_machine->createDelay = std::chrono::milliseconds(20); // widens the window for a second creation
        constexpr int threads = 8;
        std::vector<IService *> answers(threads, nullptr);
        std::mutex startMutex;
        std::condition_variable start;
        bool go = false;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                {
                    std::unique_lock<std::mutex> lock(startMutex);
                    start.wait(lock, [&] { return go; });
                }
                // Each thread writes only its own slot, and join makes these writes visible to the
                // checks below.
                answers[t] = m_manager->QueryService("getPrefStoreServiceInterface");
            });
        }
        {
            std::lock_guard<std::mutex> lock(startMutex);
            go = true;
        }
        start.notify_all();
        for (std::thread &worker : workers)
            worker.join();
        QVERIFY(answers[0]);
        for (IService *answer : answers)
            QCOMPARE(answer, answers[0]);
        QCOMPARE(m_machine->count("create getPrefStoreServiceInterface"), 1);
        QCOMPARE(m_machine->count("init getPrefStoreServiceInterface"), 1);
        QVERIFY(answers[0]->isInit()); // published only once initialised
    }

    // uninitAll uninitialises the services that were made but keeps them, so a later query returns
    // the same pointer without initialising it again.
    void uninitAllKeepsInstancesCachedAndUninitialised()
    {
        IService *prefs = m_manager->QueryService("getPrefStoreServiceInterface");
        QVERIFY(m_manager->uninitAll());
        QVERIFY(!prefs->isInit());
        QCOMPARE(m_manager->QueryService("getPrefStoreServiceInterface"), prefs);
        QVERIFY(!prefs->isInit());
        QCOMPARE(m_machine->count("init getPrefStoreServiceInterface"), 1);
        QCOMPARE(m_machine->count("uninit getHostProbeServiceInterface"), 0); // never made, so not touched
    }

    // Releasing a service that was never made still succeeds; after a real release, the next query
    // creates and initialises a new instance, and an unknown name makes release fail.
    void releasedServiceIsMadeAnewOnTheNextQuery()
    {
        QVERIFY(m_manager->ReleaseService("getHostProbeServiceInterface")); // never queried
        QCOMPARE(m_machine->count("release getHostProbeServiceInterface"), 0);
        QVERIFY(m_manager->QueryService("getHostProbeServiceInterface"));
        QVERIFY(m_manager->ReleaseService("getHostProbeServiceInterface"));
        QCOMPARE(m_machine->count("release getHostProbeServiceInterface"), 1);
        IService *again = m_manager->QueryService("getHostProbeServiceInterface");
        QVERIFY(again && again->isInit());
        QCOMPARE(m_machine->count("create getHostProbeServiceInterface"), 2);
        QCOMPARE(m_machine->count("open HostProbe"), 1); // the library stayed loaded
        QVERIFY(!m_manager->ReleaseService("getNothingServiceInterface"));
    }

    void destructionReleasesEveryServiceBeforeAnyLibraryUnloads()
    {
        QVERIFY(m_manager->QueryService("getHostProbeServiceInterface"));
        QVERIFY(m_manager->QueryService("getPrefStoreServiceInterface"));
        QVERIFY(m_manager->QueryService("getHttpsServiceInterface"));
        // Cleared after the queries, so only the events of destruction are compared with expected,
        // in exact order.
        m_machine->events.clear();
        m_manager.reset();
        // Services in table order, then libraries in module order.
        const std::vector<std::string> expected = {"uninit getHttpsServiceInterface",
                                                   "release getHttpsServiceInterface",
                                                   "uninit getPrefStoreServiceInterface",
                                                   "release getPrefStoreServiceInterface",
                                                   "uninit getHostProbeServiceInterface",
                                                   "release getHostProbeServiceInterface",
                                                   "close NetHub",
                                                   "close PrefStore",
                                                   "close HostProbe"};
        QCOMPARE(m_machine->events, expected);
    }
};

TESSRA_TEST(ModuleManagerTest)
#include "ModuleManagerTest.moc"
