/*
 * Tests VersionInfo's reading and writing of updateConfig.ini at VersionInfo::filePath(). init()
 * deletes the file so each test starts without it. A missing file reads as an empty version with a
 * fixed default date and a due check. Fresh objects see what the setters wrote: today's date means
 * no check is due, and yesterday's means one is.
 */
#include "VersionInfo.h"
#include "TestRegistry.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

// The update check's record in "updateConfig.ini".
class VersionInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove(VersionInfo::filePath()); }

    void missingFileIsDue()
    {
        VersionInfo record;
        QCOMPARE(record.version(), QString());
        QCOMPARE(record.date(), QString("2019-10-19"));
        QVERIFY(record.isCheckDue());
    }

    void writtenValuesReadBack()
    {
        VersionInfo record;
        QVERIFY(record.setVersion("3.2.5"));
        QVERIFY(record.setDate(VersionInfo::today()));
        QCOMPARE(VersionInfo().version(), QString("3.2.5"));
        QVERIFY(!VersionInfo().isCheckDue());
        QVERIFY(record.setDate(QDate::currentDate().addDays(-1).toString("yyyy-MM-dd")));
        QVERIFY(VersionInfo().isCheckDue());
    }

    void absentKeyReadsEmpty()
    {
        VersionInfo record;
        QVERIFY(record.setVersion("1.0"));
        // Once the file exists holding only a version, the date reads empty instead of the
        // default, and an empty date counts as due.
        QCOMPARE(record.date(), QString());
        QVERIFY(record.isCheckDue());
    }

    void settersReportAFailedWrite()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to run the setters as another user");
        // A settings folder the other user may read but not write.
        QTemporaryDir data(QDir::tempPath() + "/tessra-version-XXXXXX");
        QVERIFY(QDir(data.path()).mkpath("Tessra"));
        ::chmod(QFile::encodeName(data.path()).constData(), 0755);
        ::chmod(QFile::encodeName(data.path() + "/Tessra").constData(), 0755);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", data.path());
        environment.insert("HOME", data.path());
        environment.remove("XDG_RUNTIME_DIR");
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // setpriv runs the child as uid and gid 65534 with no extra groups. HOME and XDG_DATA_HOME
        // point at 0755 folders that user cannot write, so both setters must print 0 and no file
        // may appear.
        child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                QStringLiteral(TESSRA_BIN_DIR) + "/cloud_version_child"});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("0 0"));
        QVERIFY(!QFile::exists(data.path() + "/Tessra/updateConfig.ini"));
    }
};

TESSRA_TEST(VersionInfoTest)
#include "VersionInfoTest.moc"
