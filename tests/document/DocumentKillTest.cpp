/*
 * Checks that killing a save leaves a whole document. A helper program is started on a document
 * path and killed at a random moment after it reports ready. The file it leaves must then decrypt
 * to exactly one of the two plain texts found beside it under the .a.xml and .b.xml suffixes.
 * Start and done lines on the helper's output let the test count kills that fell inside a save,
 * and the 200 rounds must contain at least one.
 */
#include "DocumentCipher.h"
#include "IOManager.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the last line the helper gave before it died opened a save.
bool diedInsideASave(const QByteArray &output)
{
    // trimmed drops the final line break, so the last element of the split is the last line
    // written rather than an empty string.
    const QList<QByteArray> lines = output.trimmed().split('\n');
    return !lines.isEmpty() && lines.last().startsWith("start ");
}

} // namespace

class DocumentKillTest : public QObject
{
    Q_OBJECT

private slots:
    // A save killed at any moment leaves either the previous document or the
    // new one, never a cut or mixed file.
    void killedSaveLeavesAWholeDocument()
    {
        QTemporaryDir folder;
        const QString document = QDir(folder.path()).filePath(QStringLiteral("label.tsr"));
        const QString helper = QStringLiteral(TESSRA_BIN_DIR "/document_save_helper");
        const QByteArray key = IOManager::instance()->documentKey();
        // A fixed seed makes the sequence of waits, and so the kill moments, the same on every
        // run.
        QRandomGenerator random(20261217);
        int killsInsideASave = 0;
        for (int round = 0; round < 200; ++round) {
            QProcess process;
            process.start(helper, {document});
            QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
            QByteArray output;
            // Output is gathered until the helper reports ready, so no kill falls into its
            // start-up.
            while (!output.contains("ready\n")) {
                QVERIFY2(process.waitForReadyRead(20000), "the helper gave no sign of life");
                output += process.readAllStandardOutput();
            }
            // Waits 1 to 40 milliseconds, since bounded(40) yields 0 to 39.
            QTest::qSleep(1 + static_cast<int>(random.bounded(40)));
            process.kill();
            QVERIFY(process.waitForFinished(10000));
            // Output written before death is read after the process ends, so the last line shows
            // where the kill fell.
            output += process.readAllStandardOutput();
            killsInsideASave += diedInsideASave(output) ? 1 : 0;

            const QByteArray stored = fileBytes(document);
            // An empty file with no finished save means the first save never completed, and with
            // no earlier document there is nothing to check.
            if (stored.isEmpty() && !output.contains("done "))
                continue; // killed before the first save ended: nothing was there before
            // The bytes are decoded and deciphered with the program's document key; a cut or mixed
            // file would match neither plain text.
            const QByteArray plain = decodeBase64AndDecrypt(stored, key.constData());
            const bool isA = plain == fileBytes(document + ".a.xml");
            const bool isB = plain == fileBytes(document + ".b.xml");
            QVERIFY2(isA || isB, qPrintable(QStringLiteral("round %1: the document is neither label").arg(round)));
        }
        QVERIFY2(killsInsideASave > 0, "no kill fell inside a save");
        qInfo("%d of 200 kills fell inside a save", killsInsideASave);
    }
};

TESSRA_TEST(DocumentKillTest)
#include "DocumentKillTest.moc"
