/*
 * Tests the AppContextLoader singleton. Loading twice keeps the same initialised context, VCore is
 * mapped from the program folder only once it is loaded, unloading twice does no harm and unmaps
 * the library, and a destroyed instance comes back empty. init unloads before each test, so every
 * test starts with nothing loaded, as loadsVCoreFromTheProgramFolder requires.
 */
#include "ContextTestSupport.h"
#include "TestRegistry.h"

#include <QTest>

class AppContextLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { AppContextLoader::instance()->unload(); }

    void secondLoadChangesNothing()
    {
        AppContextLoader *holder = AppContextLoader::instance();
        QVERIFY(!holder->context());
        QCOMPARE(holder->load(), 0);
        IApplicationContext *context = holder->context();
        QVERIFY(context);
        QVERIFY(context->isInit());
        QCOMPARE(holder->load(), 0);
        QCOMPARE(holder->context(), context);
    }

    void loadsVCoreFromTheProgramFolder()
    {
        QVERIFY(!libraryMapped(AppContextLoader::libraryFileName()));
        QCOMPARE(AppContextLoader::instance()->load(), 0);
        QVERIFY(libraryMapped(AppContextLoader::libraryFileName()));
    }

    void unloadTwiceIsHarmless()
    {
        AppContextLoader *holder = AppContextLoader::instance();
        QCOMPARE(holder->load(), 0);
        holder->unload();
        QVERIFY(!holder->context());
        QVERIFY(!libraryMapped("libVCore.so"));
        holder->unload();
        QVERIFY(!holder->context());
        QCOMPARE(holder->load(), 0);
        QVERIFY(holder->context());
    }

    void destroyedHolderIsMadeAnew()
    {
        AppContextLoader *holder = AppContextLoader::instance();
        QCOMPARE(AppContextLoader::instance(), holder);
        AppContextLoader::destroyInstance();
        // After destroyInstance, instance() builds a new holder, which starts with no context.
        QVERIFY(!AppContextLoader::instance()->context());
    }
};

TESSRA_TEST(AppContextLoaderTest)
#include "AppContextLoaderTest.moc"
