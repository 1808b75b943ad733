/*
 * Checks the preference service from the real library against config and version files written
 * into the program folder, using an application context that is loaded once for all tests. A
 * getter table generated from the key header drives the table-wide checks: each row names a getter
 * member, its section, its key and its default, and fixtureWith turns the table into INI text.
 * Other tests cover port wrapping, trimming, UTF-8 values, the version file, and how init, uninit
 * and setName change what the getters answer. init deletes both files, so each test starts from
 * the defaults.
 */
#include "AppContextLoader.h"
#include "IApplicationContext.h"
#include "PrefStoreLibrary.h"
#include "ProfileIni.h"
#include "TestRegistry.h"

#include <QDir>
#include <QMap>
#include <QTest>

namespace {

// One service getter and where it reads its value from; getter is a member pointer and is called
// as ((*service).*getter)().
struct GetterRow
{
    const char *name;
    const char *(IPrefStoreService::*getter)();
    const char *section;
    const char *key;
    const char *defaultValue;
};

// Each entry of the included key table expands to one row: the getter's name as text, its member
// pointer, its section, its key and its default.
const GetterRow getterRows[] = {
#define TESSRA_PREF_KEY(getter, section, key, defaultValue)                                                  \
    {#getter, &IPrefStoreService::getter, section, key, defaultValue},
#include "PrefStoreKeyTable.h"
#undef TESSRA_PREF_KEY
};

// What the fixture of a row makes each getter answer.
enum class Expect
{
    Default,
    OwnText,
    Empty,
    // Keys in the server section answer their own text, and every other key answers its default.
    OwnTextInServerOnly
};

// Every key of the table once, each section written once (only the first
// section of a name counts).
QByteArray fixtureWith(bool serverOnly, bool empty)
{
    // Sections keep the order in which they were first met, because QMap would sort them.
    QList<QByteArray> sections;
    QMap<QByteArray, QByteArray> lines;
    for (const GetterRow &row : getterRows) {
        const QByteArray section = row.section;
        if (serverOnly && section != "server")
            continue;
        // For section server and key base the line is "base=/server/base\r\n", or "base=\r\n" when
        // empty is set.
        const QByteArray line =
            QByteArray(row.key) + "=" + (empty ? QByteArray() : "/" + section + "/" + row.key) + "\r\n";
        if (!sections.contains(section))
            sections.append(section);
        // A key that is listed twice within one section is written only once.
        if (!lines[section].contains(line))
            lines[section] += line;
    }
    QByteArray text;
    for (const QByteArray &section : sections)
        text += "[" + section + "]\r\n" + lines[section];
    return text;
}

} // namespace

class PrefStoreTest : public QObject
{
    Q_OBJECT

    PrefStoreLibrary m_library;
    IApplicationContext *m_context = nullptr;

    // The settings file the service reads, located in the program folder.
    static QString configPath() { return PrefStoreLibrary::programFile("SystemConfig.dll"); }
    static QString versionPath() { return PrefStoreLibrary::programFile("version.ini"); }

    // Returns a fresh service already bound to the shared context; a null handle is returned
    // unchanged so the caller's QVERIFY catches it.
    PrefStoreLibrary::Handle<IPrefStoreService> initialised()
    {
        auto service = m_library.prefStore();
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
    }

    void init()
    {
        QFile::remove(configPath());
        // versionPath may be a folder left behind by failedVersionWriteAnswersMinusOne, so it is
        // removed recursively before the file removal.
        QDir(versionPath()).removeRecursively();
        QFile::remove(versionPath());
    }

    void cleanupTestCase() { AppContextLoader::instance()->unload(); }

    void exportsMakeSeparateUninitialisedInstances()
    {
        auto create = m_library.creator<IPrefStoreService>("getPrefStoreServiceInterface");
        auto release = m_library.releaser("releasePrefStoreServiceInterface");
        QVERIFY(create && release);
        // Both exports reject a null argument with -1.
        QCOMPARE(create(nullptr), -1);
        QCOMPARE(release(nullptr), -1);
        IPrefStoreService *first = nullptr, *second = nullptr;
        QCOMPARE(create(&first), 0);
        QCOMPARE(create(&second), 0);
        QVERIFY(first && second && first != second);
        // A new instance is not initialised: its text getters answer empty and the port answers 0.
        QVERIFY(!first->isInit());
        QCOMPARE(QByteArray(first->getServerBase()), QByteArray());
        QCOMPARE(first->getServerPort(), std::uint16_t(0));
        QCOMPARE(release(first), 0);
        QCOMPARE(m_library.releaser("releaseUserOptionServiceInterface")(second), 0); // one body for both
    }

    void gettersAnswerTheirKeyOrDefault_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<int>("expect");
        QTest::newRow("missing file") << false << QByteArray() << int(Expect::Default);
        QTest::newRow("every key set") << true << fixtureWith(false, false) << int(Expect::OwnText);
        QTest::newRow("every key present but empty")
            << true << fixtureWith(false, true) << int(Expect::Empty);
        QTest::newRow("only the server section")
            << true << fixtureWith(true, false) << int(Expect::OwnTextInServerOnly);
        // A comment line and an unrelated section provide no key, so every getter falls back to
        // its default.
        QTest::newRow("file without keys")
            << true << QByteArray("; nothing here\r\n[other]\r\nx=1\r\n") << int(Expect::Default);
    }

    void gettersAnswerTheirKeyOrDefault()
    {
        QFETCH(bool, fileExists);
        QFETCH(QByteArray, fixture);
        QFETCH(int, expect);
        if (fileExists)
            PrefStoreLibrary::writeFile(configPath(), fixture);
        auto service = initialised();
        QVERIFY(service);
        // In the Empty case expected stays an empty array.
        for (const GetterRow &row : getterRows) {
            const QByteArray own = QByteArray("/") + row.section + "/" + row.key;
            QByteArray expected;
            switch (Expect(expect)) {
            case Expect::Default:
                expected = row.defaultValue;
                break;
            case Expect::OwnText:
                expected = own;
                break;
            case Expect::Empty:
                break;
            case Expect::OwnTextInServerOnly:
                expected = QByteArray(row.section) == "server" ? own : QByteArray(row.defaultValue);
                break;
            }
            QVERIFY2(QByteArray(((*service).*row.getter)()) == expected, row.name);
        }
        // After uninit every getter answers empty, not its default.
        service->uninit();
        for (const GetterRow &row : getterRows)
            QVERIFY2(QByteArray(((*service).*row.getter)()).isEmpty(), row.name);
    }

    void namedGettersAnswerTheirDefaults()
    {
        auto service = initialised();
        // No config file exists here, since init removed it, so these are the built-in defaults.
        QCOMPARE(QByteArray(service->getServerIp()), QByteArray("api.tessra.cloud"));
        QCOMPARE(service->getServerPort(), std::uint16_t(443));
        QCOMPARE(QByteArray(service->getServerBase()), QByteArray("/api"));
        QCOMPARE(QByteArray(service->getServerLoginPrompt()), QByteArray("/login/control.json"));
        QCOMPARE(QByteArray(service->getCloudfileCopy()), QByteArray("/cloud/file/copy.json"));
        QCOMPARE(QByteArray(service->getUploadcloudfileUploadSharedCloudDocFile()),
                 QByteArray("/upload/shared_cloud_doc_file.json"));
        QCOMPARE(QByteArray(service->getPageurlMessagepushhtml()), QByteArray(""));
        QCOMPARE(QByteArray(service->getPageurlOpensave()), QByteArray("templatelabel/opensave.html"));
        QCOMPARE(QByteArray(service->getNoticeSysnoticeip()), QByteArray("notice.tessra.cloud"));
        QCOMPARE(QByteArray(service->getNoticeNormalnoticereq()), QByteArray("/proclama/list.json"));
    }

    void modifyfileIsOneSettingForTwoGetters()
    {
        // Both getters read the server section's modifyfile; the key in uploadcloudfile is
        // ignored.
        PrefStoreLibrary::writeFile(configPath(), "[server]\nmodifyfile=/own/modify.json\n"
                                                  "[uploadcloudfile]\nmodifyfile=/ignored.json\n");
        auto service = initialised();
        QCOMPARE(QByteArray(service->getServerModifyfile()), QByteArray("/own/modify.json"));
        QCOMPARE(QByteArray(service->getUploadcloudfileModifyfile()), QByteArray("/own/modify.json"));
    }

    void portKeepsTheLowSixteenBits_data()
    {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<int>("port");
        QTest::newRow("missing key") << QByteArray("[server]\nip=h\n") << 443;
        QTest::newRow("plain port") << QByteArray("[server]\nport=8443\n") << 8443;
        // Only the low 16 bits are kept: 70000 − 65536 = 4464, 65536 gives 0 and −1 gives 65535.
        // Parsing stops at the first non-digit, and a value with no digits reads as 0.
        QTest::newRow("70000 wraps") << QByteArray("[server]\nport=70000\n") << 4464;
        QTest::newRow("65536 wraps to 0") << QByteArray("[server]\nport=65536\n") << 0;
        QTest::newRow("-1 wraps") << QByteArray("[server]\nport=-1\n") << 65535;
        QTest::newRow("leading digits") << QByteArray("[server]\nport=8080abc\n") << 8080;
        QTest::newRow("no digits") << QByteArray("[server]\nport=abc\n") << 0;
    }

    void portKeepsTheLowSixteenBits()
    {
        QFETCH(QByteArray, fixture);
        QFETCH(int, port);
        PrefStoreLibrary::writeFile(configPath(), fixture);
        QCOMPARE(int(initialised()->getServerPort()), port);
    }

    void serverHostComesFromTheFile()
    {
        // Spaces around the value are trimmed away.
        PrefStoreLibrary::writeFile(configPath(), "[server]\nip = cloud.example.test \n");
        QCOMPARE(QByteArray(initialised()->getServerIp()), QByteArray("cloud.example.test"));
    }

    void boardGetsTheVersionAndNetworkType()
    {
        // Stale values on the board show that init overwrites them.
        m_context->setString("version", "stale");
        m_context->setInt32("networktype", 99);
        auto service = initialised();
        // Without version.ini the version is 3.0.0 and networktype is 0, and both are written to
        // the board.
        QCOMPARE(QByteArray(service->getVersion()), QByteArray("3.0.0"));
        QCOMPARE(QByteArray(m_context->getString("version")), QByteArray("3.0.0"));
        std::int32_t networkType = -1;
        QVERIFY(m_context->getInt32("networktype", &networkType));
        QCOMPARE(networkType, 0);

        // With both files present, both values come from the files and reach the board as well.
        PrefStoreLibrary::writeFile(versionPath(), "[VERSION]\r\nversion=3.2.1\r\n");
        PrefStoreLibrary::writeFile(configPath(), "[network]\r\nnetworktype=2\r\n");
        auto second = initialised();
        QCOMPARE(QByteArray(second->getVersion()), QByteArray("3.2.1"));
        QCOMPARE(QByteArray(m_context->getString("version")), QByteArray("3.2.1"));
        QVERIFY(m_context->getInt32("networktype", &networkType));
        QCOMPARE(networkType, 2);
    }

    void utf8TextComesBackUnchanged()
    {
        // Non-ASCII bytes come back unchanged.
        const QByteArray page = QString::fromUtf8("https://例子.测试/登录").toUtf8();
        PrefStoreLibrary::writeFile(configPath(), "[pageurl]\nlogin=" + page + "\n");
        QCOMPARE(QByteArray(initialised()->getPageurlLogin()), page);
    }

    void filesAreReadOncePerState()
    {
        PrefStoreLibrary::writeFile(configPath(), "[server]\nbase=/first\n");
        auto service = initialised();
        // The rewritten file is not seen until the state is rebuilt.
        PrefStoreLibrary::writeFile(configPath(), "[server]\nbase=/second\n");
        QCOMPARE(QByteArray(service->getServerBase()), QByteArray("/first"));
        QVERIFY(service->init(m_context)); // a second init keeps the state
        QCOMPARE(QByteArray(service->getServerBase()), QByteArray("/first"));
        // uninit drops the state, and the next init reads the file anew.
        service->uninit();
        QCOMPARE(QByteArray(service->getServerBase()), QByteArray());
        QCOMPARE(service->getServerPort(), std::uint16_t(0));
        QCOMPARE(QByteArray(service->getVersion()), QByteArray());
        QVERIFY(service->init(m_context));
        QCOMPARE(QByteArray(service->getServerBase()), QByteArray("/second"));
    }

    void setCurrentVersionWritesVersionIni()
    {
        auto service = initialised();
        // It updates memory and version.ini but not the board's version key.
        QCOMPARE(service->setCurrentVersion("3.1.4"), 0);
        QCOMPARE(QByteArray(service->getVersion()), QByteArray("3.1.4"));
        const std::string file = versionPath().toStdString();
        QCOMPARE(platform::ProfileIni::getString(file, "VERSION", "version", ""), std::string("3.1.4"));
        QCOMPARE(QByteArray(m_context->getString("version")),
                 QByteArray("3.0.0")); // the board keeps its value

        QVERIFY(QFile::remove(versionPath()));
        QCOMPARE(service->setCurrentVersion(nullptr), 0); // rewrites the kept version
        QCOMPARE(platform::ProfileIni::getString(file, "VERSION", "version", ""), std::string("3.1.4"));
    }

    void setCurrentVersionWithoutStateWritesNothing()
    {
        auto service = m_library.prefStore();
        // Without init the call answers 0, yet no file is created.
        QCOMPARE(service->setCurrentVersion("9.9.9"), 0);
        QVERIFY(!QFile::exists(versionPath()));
    }

    void failedVersionWriteAnswersMinusOne()
    {
        auto service = initialised();
        QVERIFY(QDir().mkpath(versionPath())); // a folder where the file should go
        QCOMPARE(service->setCurrentVersion("3.1.5"), -1);
    }

    void emptyNameClearsTheInitialisedFlag()
    {
        auto service = initialised();
        // Calling setName, even with a non-empty name, leaves the service uninitialised until init
        // is called again.
        service->setName("options");
        QVERIFY(!service->isInit());
        QVERIFY(service->init(m_context));
        service->setName("");
        QVERIFY(!service->isInit());
        service->setName(nullptr);
        QVERIFY(!service->isInit());
    }
};

TESSRA_TEST(PrefStoreTest)
#include "PrefStoreTest.moc"
