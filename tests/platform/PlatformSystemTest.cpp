#include "DynamicLibrary.h"
#include "ProcessInfo.h"
#include "SpecialFolders.h"
#include "TestRegistry.h"

#include <QTest>

class PlatformSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void libraryLoadsOnlyByAbsolutePath()
    {
        platform::DynamicLibrary relative;
        QVERIFY(!relative.open("libc.so.6"));
        QVERIFY(!relative.errorText().empty());

        platform::DynamicLibrary absolute;
        QVERIFY(absolute.open("/lib/x86_64-linux-gnu/libc.so.6"));
        QVERIFY(absolute.symbol("strlen") != nullptr);
        QVERIFY(absolute.symbol("no_such_symbol_here") == nullptr);
        absolute.close();
        QVERIFY(!absolute.isOpen());
    }

    void programFolderIsTheExecutablesFolder()
    {
        const std::string dir = platform::ProcessInfo::executableDir();
        QCOMPARE(QString::fromStdString(dir), QString(TESSRA_BIN_DIR) + "/");
        QCOMPARE(platform::ProcessInfo::executableBaseName(), std::string("platform_system_test"));
        QVERIFY(platform::ProcessInfo::threadId() != 0);
    }

    void localAppDataFollowsXdg()
    {
        QCOMPARE(QString::fromStdString(platform::SpecialFolders::localAppData()),
                 qEnvironmentVariable("XDG_DATA_HOME"));
        QCOMPARE(QString::fromStdString(platform::SpecialFolders::programDataFolder()),
                 qEnvironmentVariable("XDG_DATA_HOME") + "/platform_system_test");
        qputenv("XDG_DATA_HOME", "");
        QCOMPARE(QString::fromStdString(platform::SpecialFolders::localAppData()),
                 qEnvironmentVariable("HOME") + "/.local/share");
    }
};

TESSRA_TEST(PlatformSystemTest)
#include "PlatformSystemTest.moc"
