/*
 * Checks that saves and exports which cannot be written report errors and leave both the tab and
 * the files on disk unchanged. Each data row fills a temporary folder with four marked old files,
 * then runs a separate child program against it. For the read-only folder, setpriv runs the child
 * as uid and gid 65534 with no extra groups; for the full disk, the child gets the "fsize"
 * argument. The child's last output line is a JSON report of the tab state and the messages shown,
 * and the test compares it and the folder contents with what they should be.
 */
#include "ChildEnvironment.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// The order here must match the order of the messages the child reports, which are checked by
// index below.
const char *const kOldFiles[] = {"label.tsr", "shot.png", "shot.jpg", "shot.pdf"};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file gives an empty array, so the later comparison fails instead of
// matching.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A save or export that cannot be written tells the user, keeps the tab as
// it was and leaves the old files. Run in a child: as another user for a
// folder without write permission (root ignores modes), and with a file size
// limit for a full disk.
class ControllerSaveFailureTest : public QObject
{
    Q_OBJECT

private slots:
    void failedWritesKeepEverything_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("read-only folder") << "readonly";
        QTest::newRow("full disk") << "fsize";
    }

    void failedWritesKeepEverything()
    {
        QFETCH(QString, mode);
        // Outside the test's private root, which only root may enter.
        QTemporaryDir folder(QDir::tempPath() + "/tessra-save-XXXXXX");
        QTemporaryDir home(QDir::tempPath() + "/tessra-home-XXXXXX");
        QVERIFY(folder.isValid() && home.isValid());
        // Each file holds "OLD " followed by its name, for example "OLD shot.png", so any
        // overwrite or truncation shows up in the final comparison.
        for (const char *name : kOldFiles)
            writeFile(folder.filePath(name), QByteArray("OLD ") + name);
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        ::chmod(QFile::encodeName(home.path()).constData(), 0777);

        const QProcessEnvironment environment = childEnvironment(home.path());
        const QString child = QStringLiteral(TESSRA_BIN_DIR) + "/mainwindow_save_failure_child";
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (mode == "readonly")
            process.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", child, "plain",
                                      folder.path()});
        else
            process.start(child, {"fsize", folder.path()});
        // The wait gives up after 60 seconds, and exit code 0 means the child ran all of its
        // steps.
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray output = process.readAllStandardOutput().trimmed();
        // Only the last line is parsed because earlier lines may hold other output; a line that is
        // not JSON gives an empty object, and the check below then prints the whole output.
        const QJsonObject report = QJsonDocument::fromJson(output.split('\n').last()).object();
        QVERIFY2(!report.isEmpty(), output.constData());

        QCOMPARE(report["saved"].toBool(), false);
        QCOMPARE(report["modified"].toBool(), true);
        // The tab keeps its default title and gets no path, and nothing is added to the recent
        // list.
        QCOMPARE(report["title"].toString(), QString("New Label1"));
        QCOMPARE(report["path"].toString(), QString());
        QCOMPARE(report["recent"].toInt(), 0);
        const QJsonArray messages = report["messages"].toArray();
        // There is one message per file: the label save, then the three exports.
        QCOMPARE(messages.size(), 4);
        const QStringList names{"label.tsr", "shot.png", "shot.jpg", "shot.pdf"};
        for (int i = 0; i < messages.size(); ++i) {
            const QString text = messages.at(i).toString();
            QVERIFY2(text.startsWith("Cannot save \"") && text.contains(names.at(i)), qPrintable(text));
            // The system's reason follows the name.
            QVERIFY2(text.section("\": ", 1).size() > 3, qPrintable(text));
        }
        for (const char *name : kOldFiles)
            QCOMPARE(contentOf(folder.filePath(name)), QByteArray("OLD ") + name);
        // Exactly four files means no temporary or partial files were left beside the old ones.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 4);
    }
};

TESSRA_TEST(ControllerSaveFailureTest)

#include "ControllerSaveFailureTest.moc"
