/*
 * Tests the typed value board of the application context: separate boolean, 32-bit, 64-bit and
 * text stores keyed by exact strings, refusal of null arguments, per-thread text answers, writes
 * from many threads, and the GetApplicationContext and ReleaseApplicationContext exports of
 * libVCore.so. One context made in initTestCase serves every slot, and the slots run in
 * declaration order. Keys one slot sets, such as "shared", are therefore still there for later
 * slots.
 */
#include "ContextTestSupport.h"
#include "DynamicLibrary.h"
#include "IPrefStoreService.h"
#include "TestRegistry.h"

#include <QTest>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

class ValueBoardTest : public QObject
{
    Q_OBJECT

    IApplicationContext *m_context = nullptr;

private slots:
    void initTestCase()
    {
        // initTestCase runs once before the first slot, unlike a per-slot init.
        m_context = freshContext();
        QVERIFY(m_context);
    }

    void unsetNumberAnswersFalseAndLeavesTheVariable()
    {
        std::int32_t value = 42;
        // A getter that finds no key answers false and leaves the caller's variable as it was,
        // here 42.
        QVERIFY(!m_context->getInt32("never.set", &value));
        QCOMPARE(value, 42);
        QVERIFY(m_context->setInt32("never.set", 7));
        QVERIFY(m_context->getInt32("never.set", &value));
        QCOMPARE(value, 7);

        bool flag = true;
        QVERIFY(!m_context->getBool("never.set.bool", &flag));
        QVERIFY(flag);
        std::int64_t wide = -5;
        QVERIFY(!m_context->getInt64("never.set.wide", &wide));
        QCOMPARE(wide, std::int64_t(-5));
    }

    void sameKeyInEveryStoreKeepsIndependentValues()
    {
        QVERIFY(m_context->setBool("shared", true));
        QVERIFY(m_context->setInt32("shared", 5));
        // INT64_MIN checks that the 64-bit store keeps the full range, and that storing under
        // "shared" here changes neither the boolean nor the 32-bit value under the same key.
        QVERIFY(m_context->setInt64("shared", INT64_MIN));
        QVERIFY(m_context->setString("shared", "text"));
        bool flag = false;
        std::int32_t number = 0;
        std::int64_t wide = 0;
        QVERIFY(m_context->getBool("shared", &flag));
        QVERIFY(m_context->getInt32("shared", &number));
        QVERIFY(m_context->getInt64("shared", &wide));
        QVERIFY(flag);
        QCOMPARE(number, 5);
        QCOMPARE(wide, INT64_MIN);
        QCOMPARE(QByteArray(m_context->getString("shared")), QByteArray("text"));
    }

    void keysCompareExactly()
    {
        QVERIFY(m_context->setInt32("Printing", 1));
        std::int32_t value = 0;
        QVERIFY(!m_context->getInt32("printing", &value));
        QVERIFY(!m_context->getInt32("Printing ", &value));
    }

    void nullArgumentsAreRefused()
    {
        bool flag = false;
        std::int64_t wide = 0;
        char buffer[8];
        QVERIFY(!m_context->getBool(nullptr, &flag));
        QVERIFY(!m_context->getInt64(nullptr, &wide));
        // "shared" exists from the previous slot, so this refusal comes from the null output
        // pointer alone.
        QVERIFY(!m_context->getInt32("shared", nullptr));
        QVERIFY(!m_context->setBool(nullptr, true));
        QVERIFY(!m_context->setInt64(nullptr, 1));
        QVERIFY(!m_context->setString(nullptr, "x"));
        // A null key gets an empty text rather than a null pointer, so a caller can pass the
        // answer straight on.
        QVERIFY(m_context->getString(nullptr) != nullptr);
        QCOMPARE(QByteArray(m_context->getString(nullptr)), QByteArray());
        QVERIFY(!m_context->copyString(nullptr, buffer, sizeof buffer));
        QVERIFY(!m_context->copyString("shared", nullptr, 8));
        // A size of 0 or a negative size is refused like a null buffer.
        QVERIFY(!m_context->copyString("shared", buffer, 0));
        QVERIFY(!m_context->copyString("shared", buffer, -1));
    }

    void nullValueLeavesTheEarlierText()
    {
        QVERIFY(m_context->setString("RFID", "E200341201"));
        // Setting a null text fails and keeps the earlier value.
        QVERIFY(!m_context->setString("RFID", nullptr));
        QCOMPARE(QByteArray(m_context->getString("RFID")), QByteArray("E200341201"));
    }

    void absentKeyAnswersEmptyTextAfterALongOne()
    {
        const QByteArray longText(5000, 'L');
        QVERIFY(m_context->setString("long", longText.constData()));
        QCOMPARE(QByteArray(m_context->getString("long")), longText);
        // Even after a 5000-character answer, an absent key answers a non-null empty text.
        const char *absent = m_context->getString("absent");
        QVERIFY(absent);
        QCOMPARE(QByteArray(absent), QByteArray());
    }

    void copyStringNeedsRoomForTheTerminator()
    {
        QVERIFY(m_context->setString("five", "12345"));
        char buffer[8] = "zzzzzzz";
        // "12345" needs six bytes with its terminator. A size of 5 fails and leaves the buffer
        // untouched, and a size of 6 succeeds.
        QVERIFY(!m_context->copyString("five", buffer, 5));
        QCOMPARE(QByteArray(buffer), QByteArray("zzzzzzz"));
        QVERIFY(m_context->copyString("five", buffer, 6));
        QCOMPARE(QByteArray(buffer), QByteArray("12345"));
        // A missing key fails even when the buffer is big enough.
        QVERIFY(!m_context->copyString("not.there", buffer, sizeof buffer));
    }

    // One shared answer buffer let a worker thread's read overwrite the text
    // another thread was still holding.
    void stringAnswerOfOneThreadSurvivesAnothersReads()
    {
        QVERIFY(m_context->setString("mine", "gui thread's text"));
        QVERIFY(m_context->setString("theirs", "worker's text"));
        // This pointer is read only after the worker's 200 reads, so it must still hold this
        // thread's text then.
        const char *mine = m_context->getString("mine");
        std::atomic<bool> workerSawItsOwn{true};
        std::thread worker([&] {
            for (int i = 0; i < 200; ++i)
                workerSawItsOwn =
                    workerSawItsOwn && std::strcmp(m_context->getString("theirs"), "worker's text") == 0;
        });
        worker.join();
        QVERIFY(workerSawItsOwn);
        QCOMPARE(QByteArray(mine), QByteArray("gui thread's text"));
    }

    void concurrentReadersEachKeepTheirText()
    {
        constexpr int threads = 4;
        // Each reader's text has its own length, 64 + t, and its own letter; thread 2 expects 66
        // 'c's, so an answer holding another thread's text shows as a mismatch.
        for (int t = 0; t < threads; ++t)
            QVERIFY(m_context->setString(("reader." + std::to_string(t)).c_str(),
                                         std::string(64 + t, char('a' + t)).c_str()));
        std::atomic<int> mismatches{0};
        std::vector<std::thread> readers;
        for (int t = 0; t < threads; ++t) {
            readers.emplace_back([&, t] {
                const std::string key = "reader." + std::to_string(t);
                const std::string expected(64 + t, char('a' + t));
                for (int i = 0; i < 2000; ++i) {
                    const char *text = m_context->getString(key.c_str());
                    // Yielding between the read and the comparison lets other readers run before
                    // this text is checked.
                    std::this_thread::yield();
                    if (expected != text)
                        ++mismatches;
                }
            });
        }
        for (std::thread &reader : readers)
            reader.join();
        QCOMPARE(mismatches.load(), 0);
    }

    void valuesSetFromManyThreadsAllArrive()
    {
        constexpr int threads = 4, perThread = 250;
        std::vector<std::thread> writers;
        for (int t = 0; t < threads; ++t) {
            writers.emplace_back([this, t] {
                // Four threads times 250 keys make 1000 distinct keys; thread 2's key "n.2.7", for
                // example, holds 2007.
                for (int i = 0; i < perThread; ++i)
                    m_context->setInt32(("n." + std::to_string(t) + "." + std::to_string(i)).c_str(),
                                        t * 1000 + i);
            });
        }
        for (std::thread &writer : writers)
            writer.join();
        for (int t = 0; t < threads; ++t) {
            for (int i = 0; i < perThread; ++i) {
                std::int32_t value = -1;
                QVERIFY(m_context->getInt32(("n." + std::to_string(t) + "." + std::to_string(i)).c_str(),
                                            &value));
                QCOMPARE(value, t * 1000 + i);
            }
        }
    }

    void handOutIsAlwaysTheSameContext()
    {
        platform::DynamicLibrary vcore; // a second reference to the loaded library
        // The export is taken from the same library that made m_context, so every call must hand
        // out that context.
        QVERIFY(vcore.open(TESSRA_BIN_DIR "/libVCore.so"));
        auto get = reinterpret_cast<GetApplicationContextFunction>(vcore.symbol("GetApplicationContext"));
        QVERIFY(get);
        IApplicationContext *first = nullptr, *second = nullptr;
        QCOMPARE(get(&first), 0);
        QCOMPARE(get(&second), 0);
        QCOMPARE(first, m_context);
        QCOMPARE(second, m_context);
        // A null out pointer answers -1.
        QCOMPARE(get(nullptr), -1);
    }

    void releaseExportAcceptsOnlyItsOwnContext()
    {
        platform::DynamicLibrary vcore;
        QVERIFY(vcore.open(TESSRA_BIN_DIR "/libVCore.so"));
        auto release =
            reinterpret_cast<ReleaseApplicationContextFunction>(vcore.symbol("ReleaseApplicationContext"));
        QVERIFY(release);
        auto *prefs =
            static_cast<IPrefStoreService *>(m_context->QueryService("getPrefStoreServiceInterface"));
        QVERIFY(prefs && prefs->isInit());
        QCOMPARE(release(nullptr), -1);
        // The address of the DynamicLibrary object, passed as if it were a context, is refused
        // with -1 and leaves the preference service initialised.
        QCOMPARE(release(reinterpret_cast<IApplicationContext *>(&vcore)), -1);
        QVERIFY(prefs->isInit());
        // Releasing the context the library made answers 0 and uninitialises the cached services,
        // and a later query still hands out the same cached object.
        QCOMPARE(release(m_context), 0);
        QVERIFY(!prefs->isInit()); // uninitialised, still cached
        QCOMPARE(m_context->QueryService("getPrefStoreServiceInterface"), static_cast<IService *>(prefs));
    }

    void uninitKeepsTheContextBound()
    {
        QVERIFY(m_context->isInit());
        // Even after the release in the previous slot the context reports itself initialised.
        // uninit answers false without changing that, and init then answers true.
        QVERIFY(!m_context->uninit());
        QVERIFY(m_context->isInit());
        QVERIFY(m_context->init());
        QVERIFY(m_context->isInit());
    }
};

TESSRA_TEST(ValueBoardTest)
#include "ValueBoardTest.moc"
