/*
 * Checks the user option service from the real library against option.ini in the program's data
 * folder, and against the values it copies onto the shared application context. init wipes and
 * recreates the folder and sets the board's language and saveDocMode to -7, so a test can see
 * whether the service wrote them. The tests cover first-start defaults, reading the file, setters,
 * setters called before init, a missing folder and uninit.
 */
#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "PrefStoreLibrary.h"
#include "ProfileIni.h"
#include "SpecialFolders.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTest>

class UserOptionTest : public QObject
{
    Q_OBJECT

    PrefStoreLibrary m_library;
    IApplicationContext *m_context = nullptr;

    // The program's settings folder is named after the executable.
    static QString folder() { return QString::fromStdString(platform::SpecialFolders::programDataFolder()); }
    static QString optionPath() { return folder() + "/option.ini"; }
    // Answers "absent" when the section or the key is missing from the file.
    static std::string fileValue(const char *section, const char *key)
    {
        return platform::ProfileIni::getString(optionPath().toStdString(), section, key, "absent");
    }

    std::int32_t board(const char *key)
    {
        // -100 is a value that no test expects to see.
        std::int32_t value = -100;
        m_context->getInt32(key, &value);
        return value;
    }

    PrefStoreLibrary::Handle<IUserOptionService> initialised()
    {
        auto service = m_library.userOptions();
        if (service)
            service->init(m_context);
        return service;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_library.open());
        QCOMPARE(AppContextLoader::instance()->load(), 0);
        m_context = AppContextLoader::instance()->context();
        QVERIFY(m_context);
        QVERIFY(optionPath().endsWith("/prefstore_test/option.ini"));
    }

    void init()
    {
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        m_context->setInt32("language", -7);
        m_context->setInt32("saveDocMode", -7);
    }

    void cleanupTestCase() { AppContextLoader::instance()->unload(); }

    // The service used to answer 0 (Chinese) here while the program answered 1.
    void firstStartAnswersEnglish()
    {
        auto service = initialised();
        // Without an option file, language is 1 and saveDocMode is 0, and both are copied onto the
        // board.
        QCOMPARE(service->getLanguage(), 1);
        QCOMPARE(service->getSaveDocMode(), 0);
        QCOMPARE(board("language"), 1);
        QCOMPARE(board("saveDocMode"), 0);
    }

    void readsTheUsersOptionFile()
    {
        // language is read from LANGUAGE/language and saveDocMode from SAVEPATH/savepath.
        PrefStoreLibrary::writeFile(optionPath(), "[LANGUAGE]\r\nlanguage=0\r\n[SAVEPATH]\r\nsavepath=2\r\n");
        auto service = initialised();
        QCOMPARE(service->getLanguage(), 0);
        QCOMPARE(service->getSaveDocMode(), 2);
        QCOMPARE(board("language"), 0);
        QCOMPARE(board("saveDocMode"), 2);
    }

    void settersWriteFileBoardAndMemory()
    {
        auto service = initialised();
        // Each setter answers 0 and updates memory, the board and the file.
        QCOMPARE(service->setLanguage(0), 0);
        QCOMPARE(service->getLanguage(), 0);
        QCOMPARE(board("language"), 0);
        QCOMPARE(fileValue("LANGUAGE", "language"), std::string("0"));
        QCOMPARE(service->setSaveDocMode(3), 0);
        QCOMPARE(service->getSaveDocMode(), 3);
        QCOMPARE(board("saveDocMode"), 3);
        QCOMPARE(fileValue("SAVEPATH", "savepath"), std::string("3"));

        auto next = initialised(); // a new start reads what was written
        QCOMPARE(next->getLanguage(), 0);
        QCOMPARE(next->getSaveDocMode(), 3);
    }

    void settersBeforeInitChangeNothing()
    {
        auto service = m_library.userOptions();
        // Before init the setters answer 0 but change nothing: the getter answers 0, the board
        // keeps -7 and no file appears.
        QCOMPARE(service->setLanguage(0), 0);
        QCOMPARE(service->setSaveDocMode(4), 0);
        QCOMPARE(service->getLanguage(), 0);
        QCOMPARE(board("language"), -7);
        QVERIFY(!QFile::exists(optionPath()));
    }

    void missingFolderStillChangesMemoryAndBoard()
    {
        // With the folder gone, a setter still updates memory and the board but creates no folder.
        QVERIFY(QDir(folder()).removeRecursively());
        auto service = initialised();
        QCOMPARE(service->setLanguage(0), 0);
        QCOMPARE(service->getLanguage(), 0);
        QCOMPARE(board("language"), 0);
        QVERIFY(!QDir(folder()).exists());
    }

    void uninitDropsTheOptions()
    {
        PrefStoreLibrary::writeFile(optionPath(), "[SAVEPATH]\r\nsavepath=5\r\n");
        auto service = initialised();
        QCOMPARE(service->getSaveDocMode(), 5);
        service->uninit();
        QVERIFY(!service->isInit());
        // After uninit both getters answer 0.
        QCOMPARE(service->getSaveDocMode(), 0);
        QCOMPARE(service->getLanguage(), 0);
    }
};

TESSRA_TEST(UserOptionTest)
#include "UserOptionTest.moc"
