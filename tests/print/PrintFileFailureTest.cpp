/*
 * Runs print_file_failure_child under another user and group against a folder made read-only, then
 * parses the one JSON line it prints. Exactly one message must have been shown, equal to the
 * printFileNotOpened text for the target; the pty printer must have received no bytes, and job.prn
 * must not exist.
 */
#include "ChildEnvironment.h"
#include "PrintFailureNotice.h"
#include "TestRegistry.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

// Print to file into a folder the user cannot write: the job fails with its
// own message and nothing falls through to the connected printer. Run in a
// child as another user (root ignores modes).
class PrintFileFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void unwritablePrintFileFailsTheJob()
    {
        QTemporaryDir folder(QDir::tempPath() + "/tessra-prn-XXXXXX");
        QTemporaryDir home(QDir::tempPath() + "/tessra-home-XXXXXX");
        QVERIFY(folder.isValid() && home.isValid());
        ::chmod(QFile::encodeName(folder.path()).constData(), 0555);
        ::chmod(QFile::encodeName(home.path()).constData(), 0777);
        QProcessEnvironment environment = childEnvironment(home.path());
        environment.insert("TMPDIR", home.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // setpriv sets real and effective user and group ids and clears supplementary groups
        // before running the child, whose one argument is the read-only folder.
        process.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                  QStringLiteral(TESSRA_BIN_DIR) + "/print_file_failure_child", folder.path()});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray output = process.readAllStandardOutput().trimmed();
        // Only the last output line is parsed, so anything the child printed before its report
        // does not break the JSON.
        const QJsonObject report = QJsonDocument::fromJson(output.split('\n').last()).object();
        QVERIFY2(!report.isEmpty(), output.constData());
        const QString target = folder.path() + "/job.prn";
        QCOMPARE(report["messages"].toArray().size(), 1);
        QCOMPARE(report["messages"].toArray().at(0).toString(), PrintFailureNotice::printFileNotOpened(target));
        QCOMPARE(report["received"].toInt(), 0);
        QCOMPARE(report["fileExists"].toBool(), false);
    }
};

TESSRA_TEST(PrintFileFailureTest)

#include "PrintFileFailureTest.moc"
