/*
 * Checks platform::NamedLock, a lock named by a string whose file lies in the user's runtime
 * folder. A second lock object with the same name, in another thread or a forked process, must
 * fail to lock within its timeout while the first holds it, and must succeed once the first
 * unlocks.
 */
#include "NamedLock.h"
#include "TestRegistry.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class NamedLockTest : public QObject
{
    Q_OBJECT

private slots:
    void lockFileIsPerUserAndPrefixed()
    {
        // The name becomes tessra-bool.lock under XDG_RUNTIME_DIR.
        platform::NamedLock lock("bool");
        const QString path = QString::fromStdString(lock.filePath());
        QVERIFY(path.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
        QVERIFY(path.endsWith("/tessra-bool.lock"));
    }

    void heldLockTimesOutInAnotherThreadInsteadOfHanging()
    {
        platform::NamedLock holder("thread-test");
        QVERIFY(holder.lock(1000));
        std::atomic<bool> second{true};
        QElapsedTimer timer;
        timer.start();
        std::thread other([&] {
            platform::NamedLock contender("thread-test");
            // A separate object with the same name must time out rather than block; the elapsed
            // check allows 10 ms slack below the 150 ms timeout.
            second = contender.lock(150);
        });
        other.join();
        QVERIFY(!second);
        QVERIFY(timer.elapsed() >= 140);
        holder.unlock();
        platform::NamedLock after("thread-test");
        QVERIFY(after.lock(100));
        after.unlock();
    }

    void excludesAnotherProcessUntilReleased()
    {
        platform::NamedLock lock("process-test");
        QVERIFY(lock.lock(1000));
        int toChild[2];
        QCOMPARE(::pipe(toChild), 0);
        // The child tries for 100 ms while the parent holds the lock, blocks on the pipe until the
        // parent unlocks and writes, then tries again for 2 s; exit code 0 only if the first try
        // failed and the second worked, 3 if the pipe read fails.
        const pid_t child = ::fork();
        if (child == 0) {
            platform::NamedLock contender("process-test");
            const bool gotWhileHeld = contender.lock(100);
            char go;
            if (::read(toChild[0], &go, 1) != 1)
                ::_exit(3);
            const bool gotAfterRelease = contender.lock(2000);
            ::_exit(!gotWhileHeld && gotAfterRelease ? 0 : 1);
        }
        // 300 ms lets the child's 100 ms try run out while the lock is still held.
        QTest::qWait(300);
        lock.unlock();
        QCOMPARE(::write(toChild[1], "g", 1), ssize_t(1));
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

TESSRA_TEST(NamedLockTest)
#include "NamedLockTest.moc"
