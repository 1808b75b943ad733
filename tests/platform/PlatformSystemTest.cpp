/*
 * Checks platform helpers against the real system: DynamicLibrary loading and symbol lookup, the
 * executable's folder, name and thread id, XDG-based data folders, and FolderContainment's
 * judgement whether a path truly lies in a folder. The containment test builds a fresh tree for
 * each row, with files, a sibling folder whose name starts like the folder, and symbolic links
 * inside and out, then checks each row against the folder and against a link to it.
 */
#include "DynamicLibrary.h"
#include "FolderContainment.h"
#include "ProcessInfo.h"
#include "SpecialFolders.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class PlatformSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void libraryLoadsOnlyByAbsolutePath()
    {
        platform::DynamicLibrary relative;
        // A bare name is refused, though the system loader could find it by searching, and the
        // error text is filled.
        QVERIFY(!relative.open("libc.so.6"));
        QVERIFY(!relative.errorText().empty());

        platform::DynamicLibrary absolute;
        // The absolute path follows the 64-bit Debian-style library layout of the machine running
        // the test.
        QVERIFY(absolute.open("/lib/x86_64-linux-gnu/libc.so.6"));
        QVERIFY(absolute.symbol("strlen") != nullptr);
        QVERIFY(absolute.symbol("no_such_symbol_here") == nullptr);
        absolute.close();
        QVERIFY(!absolute.isOpen());
    }

    void programFolderIsTheExecutablesFolder()
    {
        const std::string dir = platform::ProcessInfo::executableDir();
        // executableDir ends with a separator, so the expected folder gets one appended.
        QCOMPARE(QString::fromStdString(dir), QString(TESSRA_BIN_DIR) + "/");
        QCOMPARE(platform::ProcessInfo::executableBaseName(), std::string("platform_system_test"));
        QVERIFY(platform::ProcessInfo::threadId() != 0);
    }

    void localAppDataFollowsXdg()
    {
        QCOMPARE(QString::fromStdString(platform::SpecialFolders::localAppData()),
                 qEnvironmentVariable("XDG_DATA_HOME"));
        // programDataFolder is the data folder with the executable's base name added.
        QCOMPARE(QString::fromStdString(platform::SpecialFolders::programDataFolder()),
                 qEnvironmentVariable("XDG_DATA_HOME") + "/platform_system_test");
        // An empty XDG_DATA_HOME counts as unset, so the folder falls back to HOME plus
        // /.local/share; the change lasts for the rest of the process.
        qputenv("XDG_DATA_HOME", "");
        QCOMPARE(QString::fromStdString(platform::SpecialFolders::localAppData()),
                 qEnvironmentVariable("HOME") + "/.local/share");
    }

    // A named path stays in its folder only where the file system really leads
    // it: "..", links and a sibling whose name begins like the folder lead out.
    void containmentFollowsWhereThePathLeads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inside");
        QTest::newRow("file in the folder") << QStringLiteral("pages/index.html") << true;
        QTest::newRow("file in a subfolder") << QStringLiteral("pages/sub/page.html") << true;
        QTest::newRow("doubled separators and dots") << QStringLiteral("pages//./sub/page.html") << true;
        // The folder is not inside itself, and a missing file is outside because the path must
        // resolve to an existing file.
        QTest::newRow("the folder itself") << QStringLiteral("pages") << false;
        QTest::newRow("up and out") << QStringLiteral("pages/../secret.html") << false;
        QTest::newRow("sibling with the same start") << QStringLiteral("pages2/index.html") << false;
        QTest::newRow("link leading out") << QStringLiteral("pages/link.html") << false;
        QTest::newRow("link to a file inside") << QStringLiteral("pages/inner.html") << true;
        QTest::newRow("missing file") << QStringLiteral("pages/missing.html") << false;
        // A NUL would cut the name to pages/index.html in C calls; isInside must refuse the whole
        // name instead.
        QTest::newRow("name cut by a NUL")
            << QStringLiteral("pages/index.html") + QChar(0) + QStringLiteral("x") << false;
    }

    void containmentFollowsWhereThePathLeads()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        QVERIFY(dir.mkpath("pages/sub") && dir.mkpath("pages2"));
        for (const char *name :
             {"pages/index.html", "pages/sub/page.html", "pages2/index.html", "secret.html"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(dir.filePath("secret.html"), dir.filePath("pages/link.html")));
        QVERIFY(QFile::link(dir.filePath("pages/index.html"), dir.filePath("pages/inner.html")));
        // encodeName gives the path in the local 8-bit encoding that file calls take.
        const std::string named = QFile::encodeName(dir.filePath(path)).toStdString();
        QCOMPARE(platform::FolderContainment::isInside(
                     named, QFile::encodeName(dir.filePath("pages")).toStdString()),
                 inside);
        // A folder reached through a link holds what the folder itself holds.
        QVERIFY(QFile::link(dir.filePath("pages"), dir.filePath("alias")));
        QCOMPARE(platform::FolderContainment::isInside(
                     named, QFile::encodeName(dir.filePath("alias")).toStdString()),
                 inside);
        // An empty folder name contains nothing.
        QVERIFY(!platform::FolderContainment::isInside(named, std::string()));
    }
};

TESSRA_TEST(PlatformSystemTest)
#include "PlatformSystemTest.moc"
