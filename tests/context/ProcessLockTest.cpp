/*
 * Checks ProcessLock against a machine-wide platform::NamedLock that another holder in the same
 * process already has. When the named lock is taken, lock() waits only up to its timeout, then
 * returns and writes a "not had in time" line to hxdebug.log in the program folder. Threads that
 * share one ProcessLock still exclude each other even though the named lock was never had.
 */
#include "ProcessLock.h"
#include "Log.h"
#include "ProcessInfo.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

// The locks of the value board and of service loading.
class ProcessLockTest : public QObject
{
    Q_OBJECT

private slots:
    // Machine-wide locks used to be waited on forever.
    void lockHeldElsewhereIsWaitedForBoundedlyAndLogged()
    {
        platform::NamedLock elsewhere("held-elsewhere"); // another open file: excluded like another process
        QVERIFY(elsewhere.lock(1000));
        // The second argument is the wait in milliseconds, 150 here, so the elapsed check below
        // allows 10 ms of timer slack under it and a generous ceiling above.
        ProcessLock lock("held-elsewhere", 150);
        QElapsedTimer timer;
        timer.start();
        lock.lock();
        QVERIFY(timer.elapsed() >= 140);
        QVERIFY(timer.elapsed() < 5000);
        lock.unlock();
        elsewhere.unlock();
        QFile log(QString::fromStdString(platform::ProcessInfo::programDir()) + "hxdebug.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("|lock \"held-elsewhere\" not had in time]"));
    }

    void threadsOfTheProcessStayExcludedWithoutTheSharedLock()
    {
        platform::NamedLock elsewhere("held-elsewhere-2");
        QVERIFY(elsewhere.lock(1000));
        // With only 20 ms of wait, each lock() gives up on the named lock quickly, so the
        // exclusion seen below comes from the in-process part alone.
        ProcessLock lock("held-elsewhere-2", 20);
        int counter = 0;
        std::atomic<int> inside{0};
        std::atomic<bool> overlapped{false};
        auto work = [&] {
            for (int i = 0; i < 5; ++i) {
                // lock_guard needs only lock() and unlock(), which ProcessLock provides.
                std::lock_guard<ProcessLock> guard(lock);
                if (++inside > 1)
                    overlapped = true;
                ++counter;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                --inside;
            }
        };
        std::thread a(work), b(work);
        a.join();
        b.join();
        elsewhere.unlock();
        QVERIFY(!overlapped);
        // Two threads times five rounds each.
        QCOMPARE(counter, 10);
    }
};

TESSRA_TEST(ProcessLockTest)
#include "ProcessLockTest.moc"
