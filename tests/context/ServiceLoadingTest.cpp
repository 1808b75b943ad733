/*
 * Exercises the application context from libVCore.so as it loads service libraries from the
 * program folder on demand. Each slot works on the context freshContext answers in init and asks
 * for services through QueryService by their exact exported names. It then checks which libraries
 * are mapped, which library's code an object runs, caching of instances, release and uninit,
 * unloading, and which log file each library writes to.
 */
#include "ContextTestSupport.h"
#include "IDownloadService.h"
#include "IHostProbeService.h"
#include "IHttpsService.h"
#include "IPrefStoreService.h"
#include "IUserOptionService.h"
#include "ProcessInfo.h"
#include "TestRegistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <dlfcn.h>

// The real libVCore.so loading the real service libraries from the program's folder.
class ServiceLoadingTest : public QObject
{
    Q_OBJECT

    IApplicationContext *m_context = nullptr;

    // QueryService answers the IService base, so the caller names the interface it expects; the
    // cast is not checked.
    template <class Interface> Interface *query(const char *name)
    {
        return static_cast<Interface *>(m_context->QueryService(name));
    }

    // The load address of the library whose code the object runs (where its
    // virtual table lives).
    static const void *loadedFrom(const void *object)
    {
        // dladdr looks up the first pointer stored in the object, its virtual table pointer, and
        // dli_fbase is the base address of the shared object holding that table. A null object or
        // a failed lookup gives nullptr, which the callers' checks treat as failure.
        Dl_info info{};
        if (!object || !dladdr(*static_cast<void *const *>(object), &info))
            return nullptr;
        return info.dli_fbase;
    }

    static QByteArray programFile(const char *name)
    {
        QFile file(QString::fromStdString(platform::ProcessInfo::programDir()) + name);
        // A missing or unreadable file reads as an empty array, so contains() checks on it fail.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        // Qt runs init before every test slot, so each slot starts on the context freshContext
        // answers at that moment.
        m_context = freshContext();
        QVERIFY(m_context);
    }

    void librariesLoadOnFirstRequest()
    {
        QVERIFY(libraryMapped("libVCore.so"));
        // Before the first query only the core is mapped, and loading is per service: asking for
        // preferences must not pull in the host probe library too.
        QVERIFY(!libraryMapped("libPrefStore.so"));
        QVERIFY(!libraryMapped("libHostProbe.so"));

        auto *prefs = query<IPrefStoreService>("getPrefStoreServiceInterface");
        QVERIFY(prefs);
        QVERIFY(prefs->isInit());
        QVERIFY(libraryMapped("libPrefStore.so"));
        QVERIFY(!libraryMapped("libHostProbe.so"));
        QCOMPARE(QByteArray(prefs->getServerBase()), QByteArray("/api"));
        QCOMPARE(QByteArray(m_context->getString("version")), QByteArray("3.0.0")); // init used this context

        auto *host = query<IHostProbeService>("getHostProbeServiceInterface");
        QVERIFY(host);
        QVERIFY(host->isInit());
        QVERIFY(libraryMapped("libHostProbe.so"));
        QCOMPARE(QByteArray(host->getSystemType()), QByteArray("Linux"));
        // The whole answer must be three dotted numbers followed by ".0", with \A and \z anchoring
        // both ends.
        QVERIFY(QRegularExpression(R"(\A\d+\.\d+\.\d+\.0\z)").match(host->getOsVersion()).hasMatch());
    }

    void netHubLoadsByNameAndServesItsServicesFromOneLoad()
    {
        QVERIFY(!libraryMapped("libNetHub.so"));
        auto *https = query<IHttpsService>("getHttpsServiceInterface");
        QVERIFY(https);
        QVERIFY(https->isInit());
        QVERIFY(libraryMapped("libNetHub.so"));
        // The Https service must run code from a library other than libVCore.so.
        const void *netHub = loadedFrom(https);
        QVERIFY(netHub);
        QVERIFY(netHub != loadedFrom(m_context));

        auto *download = query<IDownloadService>("getDownloadServiceInterface");
        QVERIFY(download);
        QVERIFY(download->isInit());
        // The two services are distinct objects, compared as IService pointers so that the two
        // interface types can be compared at all.
        QVERIFY(static_cast<IService *>(download) != static_cast<IService *>(https));
        // Both come from the one mapping of libNetHub.so, and a repeated query answers the cached
        // Https object.
        QCOMPARE(loadedFrom(download), netHub);
        QCOMPARE(query<IHttpsService>("getHttpsServiceInterface"), https);
    }

    void sameServiceTwiceIsOneInstance()
    {
        IService *first = m_context->QueryService("getHostProbeServiceInterface");
        QVERIFY(first);
        // A second query answers the cached pointer rather than a new instance.
        QCOMPARE(m_context->QueryService("getHostProbeServiceInterface"), first);
    }

    void secondServiceOfALoadedLibraryIsServedToo()
    {
        QVERIFY(query<IPrefStoreService>("getPrefStoreServiceInterface"));
        // The preference query comes first so its library is loaded. The option service asked next
        // is initialised, and its language 1 also appears in the context's integer store under
        // "language".
        auto *options = query<IUserOptionService>("getUserOptionServiceInterface");
        QVERIFY(options);
        QVERIFY(options->isInit());
        QCOMPARE(options->getLanguage(), 1);
        std::int32_t language = -1;
        QVERIFY(m_context->getInt32("language", &language));
        QCOMPARE(language, 1);
    }

    void unknownOrAbsentServiceAnswersNull_data()
    {
        QTest::addColumn<QByteArray>("name");
        // Names of services not shipped with the program, near misses of a real name in case,
        // spacing or prefix, and the empty name must all answer null.
        QTest::newRow("network check, not shipped") << QByteArray("getLinkProbeServiceInterface");
        QTest::newRow("usage data, not shipped") << QByteArray("getMetricSinkServiceInterface");
        QTest::newRow("local data, not shipped") << QByteArray("getStoreKeepServiceInterface");
        QTest::newRow("differs in case") << QByteArray("getprefstoreserviceinterface");
        QTest::newRow("capital first letter") << QByteArray("GetPrefStoreServiceInterface");
        QTest::newRow("trailing space") << QByteArray("getPrefStoreServiceInterface ");
        QTest::newRow("library export name") << QByteArray("releasePrefStoreServiceInterface");
        QTest::newRow("empty") << QByteArray("");
    }

    void unknownOrAbsentServiceAnswersNull()
    {
        QFETCH(QByteArray, name);
        QVERIFY(!m_context->QueryService(name.constData()));
        QVERIFY(!m_context->QueryService(name.constData())); // and again: a failed load is no cached answer
        // None of the near misses of the preference name may load its library.
        QVERIFY(!libraryMapped("libPrefStore.so"));
    }

    void nullNameIsRefused()
    {
        QVERIFY(!m_context->QueryService(nullptr));
        // ReleaseService answers false both for a null name and for a name no library serves.
        QVERIFY(!m_context->ReleaseService(nullptr));
        QVERIFY(!m_context->ReleaseService("getNothingServiceInterface"));
    }

    void releaseThenQueryGivesAFreshInitialisedInstance()
    {
        QVERIFY(m_context->ReleaseService("getUserOptionServiceInterface")); // never queried: nothing to do
        auto *prefs = query<IPrefStoreService>("getPrefStoreServiceInterface");
        QVERIFY(prefs);
        prefs->uninit(); // marks the old instance
        QVERIFY(m_context->ReleaseService("getPrefStoreServiceInterface"));
        QVERIFY(libraryMapped("libPrefStore.so")); // the library stays loaded
        // Querying after the release gives an initialised instance with its normal server base,
        // although the earlier instance was uninitialised above.
        auto *again = query<IPrefStoreService>("getPrefStoreServiceInterface");
        QVERIFY(again);
        QVERIFY(again->isInit());
        QCOMPARE(QByteArray(again->getServerBase()), QByteArray("/api"));
    }

    void uninitLeavesCachedInstancesUninitialised()
    {
        auto *prefs = query<IPrefStoreService>("getPrefStoreServiceInterface");
        auto *host = query<IHostProbeService>("getHostProbeServiceInterface");
        QVERIFY(prefs && host);
        // uninit on the context uninitialises every instance it has cached but keeps them in its
        // cache.
        m_context->uninit();
        QVERIFY(!prefs->isInit());
        QVERIFY(!host->isInit());
        QCOMPARE(query<IPrefStoreService>("getPrefStoreServiceInterface"), prefs);
        QVERIFY(!prefs->isInit()); // handed out as it is, not initialised again
        // An uninitialised preference instance answers an empty server base and port 0.
        QCOMPARE(QByteArray(prefs->getServerBase()), QByteArray());
        QCOMPARE(prefs->getServerPort(), std::uint16_t(0));
    }

    void unloadingTheContextUnloadsEveryLibrary()
    {
        QVERIFY(m_context->QueryService("getPrefStoreServiceInterface"));
        QVERIFY(m_context->QueryService("getHostProbeServiceInterface"));
        // unload tears down the context and unmaps every library loaded for it, the core included.
        AppContextLoader::instance()->unload();
        QVERIFY(!AppContextLoader::instance()->context());
        QVERIFY(!libraryMapped("libHostProbe.so"));
        QVERIFY(!libraryMapped("libPrefStore.so"));
        QVERIFY(!libraryMapped("libVCore.so"));

        // load answers 0 on success, and the context from the new load serves initialised services
        // again.
        QCOMPARE(AppContextLoader::instance()->load(), 0);
        m_context = AppContextLoader::instance()->context();
        QVERIFY(m_context);
        auto *prefs = query<IPrefStoreService>("getPrefStoreServiceInterface");
        QVERIFY(prefs && prefs->isInit());
    }

    void eachLibraryLogsUnderItsOwnModule()
    {
        // Removing debug.log first means its contents below come only from this slot, and the
        // fresh context is made after the removal.
        QFile::remove(QString::fromStdString(platform::ProcessInfo::programDir()) + "debug.log");
        m_context = freshContext();
        QVERIFY(query<IPrefStoreService>("getPrefStoreServiceInterface"));
        auto *host = query<IHostProbeService>("getHostProbeServiceInterface");
        QVERIFY(host);
        // 16 bytes, the length of an MD5 digest.
        const QByteArray digest = host->getMacMd5();
        QCOMPARE(digest.size(), 16);

        const QByteArray shared = programFile("hxdebug.log");
        // Each library tags its lines with its module number in brackets. Lines tagged 2 for the
        // context and 3 for preferences go to hxdebug.log, while lines tagged 5, such as
        // MachineIdentity::readHardwareAddress, must appear only in debug.log.
        QVERIFY(shared.contains("][2][0][") && shared.contains("|ApplicationContext::ApplicationContext|"));
        QVERIFY(shared.contains("][3][0][") && shared.contains("|PrefStoreService::init|"));
        QVERIFY(!shared.contains("][5]["));
        const QByteArray own = programFile("debug.log");
        QVERIFY(own.contains("][5][0][") && own.contains("|MachineIdentity::readHardwareAddress|"));
        // The digest is key material of the request cipher.
        QVERIFY(!shared.contains(digest));
        // Neither log may hold the raw digest bytes.
        QVERIFY(!own.contains(digest));
    }
};

TESSRA_TEST(ServiceLoadingTest)
#include "ServiceLoadingTest.moc"
