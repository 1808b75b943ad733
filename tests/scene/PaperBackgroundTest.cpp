/*
 * Checks how a paper gets its background picture. The picture comes either from a local path in
 * the paper property's background or from a web address in bgurl, which is downloaded through the
 * network server. writePicture saves PNGs padded to a chosen file size, so the shrink rule, which
 * looks at file bytes, can be tested apart from pixel size. Each case builds a SceneViewFixture
 * from a paper property, then checks the paper's picture and the background path it kept. Unusable
 * files and addresses must give no picture and start no download, checked against
 * runningDownloadCount. The last test writes a server configuration, runs a local HTTPS server
 * with generated certificates, and waits for the download to arrive.
 */
#include "AppContextLoader.h"
#include "GraphicsScene.h"
#include "NetworkServer.h"
#include "PaperItem.h"
#include "SceneViewFixture.h"
#include "TestHttpsServer.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

// A plain picture saved as PNG and padded with trailing bytes to the file
// size wanted: the reader stops at the picture's end, the size rule looks at
// the file.
QString writePicture(const QString &path, const QSize &size, qint64 fileBytes)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 40));
    // An empty string is returned on any failure, and callers check for it.
    if (!picture.save(path, "PNG"))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return QString();
    // The padding is measured after the PNG is written; a fileBytes of 0, as the server test
    // passes, adds nothing.
    const qint64 padding = fileBytes - file.size();
    if (padding > 0)
        file.write(QByteArray(int(padding), '\0'));
    return path;
}

} // namespace

// The paper's background picture as a document names it: a local file read
// only when it is a regular file, large ones shrunk, otherwise the picture's
// web address fetched.
class PaperBackgroundTest : public QObject
{
    Q_OBJECT

private slots:
    void largePicturesAreShrunk_data();
    void largePicturesAreShrunk();
    void unusableFilesGiveNoPicture_data();
    void unusableFilesGiveNoPicture();
    void onlyWebAddressesAreFetched();
    void addressServedOverHttpsShows();

private:
    // One temporary folder serves the whole class and is removed along with it; files are named
    // after the data tag so that rows don't overwrite each other.
    QTemporaryDir m_folder;
};

void PaperBackgroundTest::largePicturesAreShrunk_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("fileBytes");
    QTest::addColumn<QSize>("expected");
    // At 600 KB both sides are shrunk to a quarter, 4000 × 3000 to 1000 × 750, keeping the aspect
    // ratio.
    QTest::newRow("600 KB wide") << QSize(4000, 3000) << qint64(600 * 1024) << QSize(1000, 750);
    QTest::newRow("600 KB tall") << QSize(3000, 4000) << qint64(600 * 1024) << QSize(750, 1000);
    // The same pixel size at 200 KB is kept whole, so the rule goes by file size.
    QTest::newRow("200 KB kept") << QSize(4000, 3000) << qint64(200 * 1024) << QSize(4000, 3000);
}

void PaperBackgroundTest::largePicturesAreShrunk()
{
    QFETCH(QSize, size);
    QFETCH(qint64, fileBytes);
    QFETCH(QSize, expected);
    PaperProperty paper = SceneViewFixture::defaultPaper();
    paper.background = writePicture(m_folder.filePath(QTest::currentDataTag() + QStringLiteral(".png")), size,
                                    fileBytes);
    QVERIFY(!paper.background.isEmpty());
    // Confirms that the padding hit the exact size before the fixture reads the file.
    QCOMPARE(QFileInfo(paper.background).size(), fileBytes);
    SceneViewFixture fixture(paper);
    QCOMPARE(fixture.paper()->backgroundImage().size(), expected);
    QCOMPARE(fixture.paper()->background(), paper.background);
}

void PaperBackgroundTest::unusableFilesGiveNoPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("pathKept");
    // Only the non-picture text file keeps its path; the fifo, the folder and the missing file all
    // clear it.
    QTest::newRow("not a picture") << "text" << true;
    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("missing") << "missing" << false;
}

void PaperBackgroundTest::unusableFilesGiveNoPicture()
{
    QFETCH(QString, kind);
    QFETCH(bool, pathKept);
    const QString path = m_folder.filePath(kind + QStringLiteral(".png"));
    if (kind == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    } else if (kind == QLatin1String("fifo")) {
        // Reading it would block until a writer came.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    }
    PaperProperty paper = SceneViewFixture::defaultPaper();
    paper.background = path;
    // The baseline is taken first, so the comparison counts only downloads this fixture might
    // start.
    const int downloads = NetworkServer::getInstance()->runningDownloadCount();
    SceneViewFixture fixture(paper);
    QVERIFY(fixture.paper()->backgroundImage().isNull());
    QCOMPARE(fixture.paper()->background(), pathKept ? path : QString());
    // No address: nothing is downloaded.
    QCOMPARE(NetworkServer::getInstance()->runningDownloadCount(), downloads);
}

void PaperBackgroundTest::onlyWebAddressesAreFetched()
{
    const int downloads = NetworkServer::getInstance()->runningDownloadCount();
    // A file URL, an ftp URL and a plain path in bgurl all give no picture and no download.
    for (const char *address : {"file:///etc/passwd", "ftp://127.0.0.1/bg.png", "/etc/hostname"}) {
        PaperProperty paper = SceneViewFixture::defaultPaper();
        paper.bgurl = QString::fromLatin1(address);
        SceneViewFixture fixture(paper);
        QVERIFY(fixture.paper()->backgroundImage().isNull());
        QCOMPARE(NetworkServer::getInstance()->runningDownloadCount(), downloads);
    }
}

void PaperBackgroundTest::addressServedOverHttpsShows()
{
    // The certificates go into the temporary folder; the configuration below points the program at
    // the local server and at this folder's CA file.
    QVERIFY(TestHttpsServer::makeCertificates(m_folder.path()));
    QFile configuration(qEnvironmentVariable("TESSRA_PROGRAM_DIR") + "/SystemConfig.dll");
    QVERIFY(configuration.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Lines in the form key=value with CRLF endings under a [server] section.
    configuration.write("[server]\r\nip=127.0.0.1\r\ncafile=" + m_folder.filePath("ca.pem").toUtf8() + "\r\n");
    configuration.close();
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("files")));
    QVERIFY(!writePicture(m_folder.filePath("files/label-bg.png"), QSize(300, 200), 0).isEmpty());
    TestHttpsServer server;
    QVERIFY(server.start(m_folder.path(), QStringLiteral("server")));
    // The loader has to run after the configuration is written and before the fixture asks for the
    // picture, and it must return 0.
    QCOMPARE(AppContextLoader::instance()->load(), 0);

    PaperProperty paper = SceneViewFixture::defaultPaper();
    paper.bgurl = QString::fromLatin1(server.url(QStringLiteral("/files/label-bg.png")));
    SceneViewFixture fixture(paper);
    // The download is asynchronous, so there is no picture yet right after construction.
    QVERIFY(fixture.paper()->backgroundImage().isNull());
    // Polls the event loop for up to 20 seconds until the picture arrives.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.paper()->backgroundImage().isNull(), 20000);
    QCOMPARE(fixture.paper()->backgroundImage().size(), QSize(300, 200));
    // The downloaded copy becomes the background path and is named _label-bg.png.
    QCOMPARE(QFileInfo(fixture.paper()->background()).fileName(), QStringLiteral("_label-bg.png"));
    // Exactly one request was made, for the address given.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().path, QStringLiteral("/files/label-bg.png"));
}

TESSRA_TEST(PaperBackgroundTest)
#include "PaperBackgroundTest.moc"
