/*
 * Checks that Singleton<CountedHub> builds its instance once, on the first getInstance call, and
 * hands the same object to later calls and to another thread.
 */
#include "Singleton.h"
#include "TestRegistry.h"

#include <QObject>
#include <QTest>
#include <thread>

namespace {

class CountedHub : public QObject, public Singleton<CountedHub>
{
public:
    static int constructions;

private:
    // The constructor is private, so only Singleton<CountedHub> can build the object, and each
    // build adds one to constructions.
    friend class Singleton<CountedHub>;
    CountedHub() { ++constructions; }
};

int CountedHub::constructions = 0;

} // namespace

class SingletonTest : public QObject
{
    Q_OBJECT

private slots:
    void constructedOnceOnFirstUse()
    {
        // Zero holds here only while nothing earlier in the process has called getInstance.
        QCOMPARE(CountedHub::constructions, 0);
        CountedHub &first = CountedHub::getInstance();
        QCOMPARE(CountedHub::constructions, 1);
        QCOMPARE(&CountedHub::getInstance(), &first);
        CountedHub *fromWorker = nullptr;
        std::thread worker([&] { fromWorker = &CountedHub::getInstance(); });
        worker.join();
        QCOMPARE(fromWorker, &first);
        QCOMPARE(CountedHub::constructions, 1);
    }
};

TESSRA_TEST(SingletonTest)
#include "SingletonTest.moc"
