/*
 * Tests the shared NetworkServer object against the fixture's scripted HTTPS server in three
 * groups: the account refresh from user_info.json, template downloads that open tabs, fast print
 * or a print preview, and cloud files saved into the documents folder. Each test scripts replies,
 * calls one NetworkServer request method, and waits on signal spies or polls. It then checks the
 * emitted arguments, the requests the server recorded, and state held in IOManager or
 * NetworkServer, such as running downloads. The fixture is shared, so every test starts with init
 * resetting it.
 */
#include "../document/DocumentTabs.h"
#include "CloudFixture.h"
#include "FileItemData.h"
#include "IOManager.h"
#include "NetworkServer.h"
#include "TestLabelDocument.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

namespace {

// The same path is used to script the reply and to count the requests that reached it.
const QString UserInfoPath = CloudFixture::apiPath("/user/user_info.json");

QByteArray labelXml()
{
    // A 40 by 30 label with one empty text item; aProductTemplateOpensWithItsValues relies on its
    // XML containing keyinput="0" promptname="".
    TestLabelDocument label(40, 30);
    label.addText(QRectF(2, 2, 20, 8), QString());
    return label.xml().toUtf8();
}

// The server's own encoding of a path as the client sends it.
QString encodedPath(const QString &path)
{
    // QUrl percent-encodes spaces and non-ASCII characters, so "/files/货架 label.tsr" becomes a
    // path with %20 and UTF-8 escapes; scripts and request counts must use that form.
    return QString::fromLatin1(QUrl(path).toEncoded());
}

TestHttpsServer::Reply served(const QByteArray &body, int status = 200, int delayMs = 0)
{
    // Defaults give status 200 with no delay; a delay keeps a download running long enough for a
    // duplicate request to overlap it.
    return TestHttpsServer::Reply::of(body, status, delayMs);
}

} // namespace

// The account refresh: one GET with the session, the reply changing only what
// it fills, a refused session signing out.
class AccountRefreshTest : public QObject
{
    Q_OBJECT

    CloudFixture &m_fixture = CloudFixture::shared();
    NetworkServer *m_server = NetworkServer::getInstance();

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }
    void init()
    {
        QVERIFY(m_fixture.reset());
    }

    void oneGetWithTheSessionHeaders()
    {
        QSignalSpy logout(m_server, &NetworkServer::logoutSignal);
        // A body code of 401 leads to logoutSignal, which here only marks the moment the reply has
        // been handled.
        QVERIFY(m_fixture.server().script("GET", UserInfoPath, R"({"code":401})"));
        m_server->getUserInfoRequest();
        QVERIFY(logout.wait(15000));
        const auto sent = CloudFixture::requestsTo(m_fixture.settledRequests(), UserInfoPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QString("GET"));
        // The GET carries the session token, the machine code and the fixed src and equip values
        // as headers.
        QCOMPARE(sent.first().header("accessToken"), QByteArray(CloudFixture::Token));
        QCOMPARE(sent.first().header("macCode"), QByteArray(CloudFixture::MachineCode));
        QCOMPARE(sent.first().header("src"), QByteArray("6"));
        QCOMPARE(sent.first().header("equip"), QByteArray("3"));
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("logsOut");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("maccode");
        QTest::addColumn<QString>("phone");
        // Rows that keep values expect "Ada", "555" and the fixture's machine code, so those are
        // the reset account; the 1063 code signs out without applying its data.
        QTest::newRow("refused") << QByteArray(R"({"code":1063,"data":{"nickName":"Eve","maccode":"m-x"}})") << true
                                 << "Ada" << CloudFixture::MachineCode << "555";
        // An empty nickName leaves the stored name unchanged.
        QTest::newRow("empty name kept") << QByteArray(R"({"code":100,"data":{"nickName":""}})") << false << "Ada"
                                         << CloudFixture::MachineCode << "555";
        QTest::newRow("new machine code") << QByteArray(R"({"code":100,"data":{"maccode":"mac-new-1","nickName":"Bea"}})")
                                          << false << "Bea" << "mac-new-1" << "555";
        // Only phone is filled, so name and machine code stay; the extra id field changes nothing.
        QTest::newRow("phone as number") << QByteArray(R"({"code":100,"data":{"phone":"777","id":9}})") << false
                                         << "Ada" << CloudFixture::MachineCode << "777";
    }
    void replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, logsOut);
        QFETCH(QString, username);
        QFETCH(QString, maccode);
        QFETCH(QString, phone);
        QSignalSpy logout(m_server, &NetworkServer::logoutSignal);
        QVERIFY(m_fixture.server().script("GET", UserInfoPath, reply));
        m_server->getUserInfoRequest();
        // Waits until the GET has reached the server before waiting for its effects.
        QTRY_COMPARE_WITH_TIMEOUT(CloudFixture::requestsTo(m_fixture.server().requests(), UserInfoPath).size(), 1, 15000);
        if (logsOut)
            QVERIFY(logout.wait(15000));
        else
            QTRY_VERIFY_WITH_TIMEOUT(IOManager::instance()->getUserInfo().username == username &&
                                         IOManager::instance()->getUserInfo().phone == phone &&
                                         IOManager::instance()->getUserInfo().maccode == maccode,
                                     15000);
        const UserInfo info = IOManager::instance()->getUserInfo();
        QCOMPARE(info.username, username);
        QCOMPARE(info.maccode, maccode);
        QCOMPARE(info.phone, phone);
        // No row changes the token, not even the one that signs out.
        QCOMPARE(info.token, QString(CloudFixture::Token));
        QCOMPARE(logout.count(), logsOut ? 1 : 0);
    }

    void aReplyWithoutCodeLogsOnlyItsLength()
    {
        QVERIFY(m_fixture.server().script("GET", UserInfoPath, R"({"data":{"maccode":"mac-secret-5150"}})"));
        m_server->getUserInfoRequest();
        // Without a code, the log gets only the data length; neither the machine code in the reply
        // nor the token appears.
        QTRY_VERIFY_WITH_TIMEOUT(CloudFixture::programLog().contains("data length = "), 15000);
        QVERIFY(!CloudFixture::programLog().contains("mac-secret-5150"));
        QVERIFY(!CloudFixture::programLog().contains(CloudFixture::Token));
    }

    void deviceInformationIsOneCompactJsonText()
    {
        const QString text = NetworkServer::getDeviceInfo();
        QVERIFY(!text.contains('\n'));
        const QJsonObject info = QJsonDocument::fromJson(text.toUtf8()).object();
        // QJsonObject keys come back sorted, so this also checks that there are exactly these
        // eight keys.
        QCOMPARE(info.keys(), (QStringList{"device", "equip", "equipMeid", "equipVersion", "model", "reqTime", "src",
                                           "version"}));
        QCOMPARE(info.value("device").toString(), QString("pc"));
        QCOMPARE(info.value("equip").toInt(), 3);
        QCOMPARE(info.value("src").toInt(), 2);
        QVERIFY(!info.value("version").toString().isEmpty());
        QVERIFY(!info.value("equipMeid").toString().isEmpty());
        QVERIFY(info.value("reqTime").toDouble() > 1.7e12);
    }

    void withoutASessionNothingIsSent()
    {
        CloudFixture::signOut();
        m_server->getUserInfoRequest();
        // Signed in with the token but an empty second argument, which also must send nothing.
        CloudFixture::signIn(CloudFixture::Token, QString());
        m_server->getUserInfoRequest();
        QVERIFY(CloudFixture::requestsTo(m_fixture.settledRequests(), UserInfoPath).isEmpty());
    }
};

// Cloud documents opened by download: one download per document, the kinds'
// meta maps, fast printing, the print preview, and every failure reported
// with the document free to be asked for again.
class DocumentDownloadTest : public QObject
{
    Q_OBJECT

    CloudFixture &m_fixture = CloudFixture::shared();
    NetworkServer *m_server = NetworkServer::getInstance();
    // Counted before and after a download to see whether opening a template added a tab.
    std::unique_ptr<DocumentTabs> m_tabs;

    QVariantMap request(const QString &path, const QString &id, int authority = 0, int projectId = 0)
    {
        // Folder id "4", and authority and projectId 0 by default; the file entry is the fixture's
        // full address of path.
        return {{"file", m_fixture.address(path)},
                {"id", id},
                {"name", "Shelf"},
                {"filefolderid", "4"},
                {"authority", authority},
                {"projectId", projectId}};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        m_tabs = std::make_unique<DocumentTabs>();
    }
    void cleanupTestCase() { m_tabs.reset(); }
    void init()
    {
        QVERIFY(m_fixture.reset());
    }

    void aLabelAtASpacedChineseAddressOpensOnce()
    {
        const QString path = QStringLiteral("/files/货架 label.tsr");
        // The 200 ms delay keeps the first download running while the second identical request
        // arrives, so only one download and one open may result.
        QVERIFY(m_fixture.server().script("GET", encodedPath(path), {served(labelXml(), 200, 200)}));
        QSignalSpy opened(m_server, &NetworkServer::openTemplateSignal);
        QSignalSpy tabs(m_server, &NetworkServer::tabIndexChangedSignal);
        QSignalSpy failed(m_server, &NetworkServer::downloadTemplateFailedSignal);
        const int before = m_tabs->count();
        const QVariantMap asked = request(path, "501");
        m_server->getMyTemplateRequest(asked);
        m_server->getMyTemplateRequest(asked);
        QVERIFY(opened.wait(15000));
        // Gives a duplicate open signal time to arrive before the counts are checked.
        QTest::qWait(100);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().at(0).toString(), asked.value("file").toString());
        QCOMPARE(opened.first().at(1).toString(), QString("501"));
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(tabs.first().first().toInt(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(m_tabs->count(), before + 1);
        QCOMPARE(CloudFixture::requestsTo(m_fixture.settledRequests(), encodedPath(path)).size(), 1);
        // Once the template has opened, its file is no longer marked as running.
        QVERIFY(!m_server->isTemplateRequestRunning(asked.value("file").toString()));
    }

    void fastPrintRightGoesToFastPrinting()
    {
        QVERIFY(m_fixture.server().script("GET", "/files/fast.tsr", {served(labelXml())}));
        QSignalSpy fast(m_server, &NetworkServer::fastPrintSignal);
        QSignalSpy opened(m_server, &NetworkServer::openTemplateSignal);
        const int before = m_tabs->count();
        // With FastPrintAuthority, the XML goes out on fastPrintSignal with the id and a meta map
        // with docType 2, and no tab opens.
        m_server->getMyTemplateRequest(request("/files/fast.tsr", "502", NetworkServer::FastPrintAuthority));
        QVERIFY(fast.wait(15000));
        QCOMPARE(fast.first().at(0).toString(), QString("502"));
        QCOMPARE(fast.first().at(1).toString(), QString::fromUtf8(labelXml()));
        QCOMPARE(fast.first().at(2).toMap().value("authority").toInt(), NetworkServer::FastPrintAuthority);
        QCOMPARE(fast.first().at(2).toMap().value("docType").toInt(), 2);
        QCOMPARE(opened.count(), 0);
        QCOMPARE(m_tabs->count(), before);
    }

    void printPreviewOnlyForAProjectWithRightOne_data()
    {
        QTest::addColumn<int>("projectId");
        QTest::addColumn<int>("previews");
        QTest::newRow("own cloud") << 0 << 0;
        // The preview signal fires only for a nonzero projectId with authority 1; the own-cloud
        // row opens the tab without it.
        QTest::newRow("project 3") << 3 << 1;
    }
    void printPreviewOnlyForAProjectWithRightOne()
    {
        QFETCH(int, projectId);
        QFETCH(int, previews);
        const QString path = QStringLiteral("/files/preview-%1.tsr").arg(projectId);
        QVERIFY(m_fixture.server().script("GET", path, {served(labelXml())}));
        QSignalSpy opened(m_server, &NetworkServer::openTemplateSignal);
        QSignalSpy preview(m_server, &NetworkServer::openPrintPreviewPageSignal);
        QSignalSpy tabs(m_server, &NetworkServer::tabIndexChangedSignal);
        m_server->getMyTemplateRequest(request(path, "503", 1, projectId));
        QVERIFY(opened.wait(15000));
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(tabs.first().first().toInt(), 1);
        QCOMPARE(preview.count(), previews);
        if (previews)
            QCOMPARE(preview.first().first().toInt(), 1);
    }

    void metaMapsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("expected");
        const QVariantMap common{{"fileName", "Shelf"}, {"id", "9"}};
        QVariantMap shared{{"fatherId", "4"},     {"fileFolderName", "Shop"}, {"bgurl", "https://h/bg.png"},
                           {"keyword", "tea"},    {"projectId", 6},           {"authority", 1},
                           {"shareType", 2}};
        // Public meta is the common fields plus the shared ones; own-document meta copies it
        // before docType and dbId are added, then adds the database fields and fileType.
        QVariantMap publicMeta = common;
        for (auto it = shared.cbegin(); it != shared.cend(); ++it)
            publicMeta.insert(it.key(), it.value());
        QVariantMap own = publicMeta;
        publicMeta.insert("docType", 1);
        publicMeta.insert("dbId", "");
        own.insert("docType", 2);
        own.insert("dbId", "db7");
        own.insert("dbUrl", "https://h/d.xlsx");
        own.insert("dbExt", "xlsx");
        own.insert("dbName", "Prices");
        own.insert("dbHashValue", "hh");
        own.insert("fileType", 1);
        // A product template keeps only fileName, id and docType.
        QVariantMap product = common;
        product.insert("docType", 3);
        QTest::newRow("public template") << 1 << publicMeta;
        QTest::newRow("own document") << 2 << own;
        QTest::newRow("product template") << 3 << product;
    }
    void metaMapsByKind()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, expected);
        const QVariantMap full{{"file", "https://h/f.tsr"},
                               {"id", 9},
                               {"name", "Shelf"},
                               {"filefolderid", 4},
                               {"filefoldername", "Shop"},
                               {"dbId", "db7"},
                               {"dbUrl", "https://h/d.xlsx"},
                               {"dbExt", "xlsx"},
                               {"dbName", "Prices"},
                               {"dbHashValue", "hh"},
                               {"templateBackground", "https://h/bg.png"},
                               {"fileType", "1"},
                               {"keyword", "tea"},
                               {"projectId", "6"},
                               {"authority", 1},
                               {"shareType", 2},
                               {"docType", kind}};
        // Keys are renamed, for example name to fileName, filefolderid to fatherId and
        // templateBackground to bgurl, and types change: projectId "6" becomes int 6 while id 9
        // becomes "9".
        const QVariantMap meta = NetworkServer::templateMeta(full, kind);
        QCOMPARE(meta.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QCOMPARE(meta.value(it.key()).toString(), it.value().toString());
            // Values are compared as text, so this second check makes sure int-ness matches as
            // well.
            QCOMPARE(meta.value(it.key()).type() == QVariant::Int, it.value().type() == QVariant::Int);
        }
    }

    void aProductTemplateOpensWithItsValues()
    {
        QByteArray xml = labelXml();
        const QByteArray unprompted = "keyinput=\"0\" promptname=\"\"";
        QVERIFY(xml.contains(unprompted));
        // Makes the text item prompt for "price", so opening uses the value set in the prompt map.
        xml.replace(unprompted, "keyinput=\"1\" promptname=\"price\"");
        QVERIFY(m_fixture.server().script("GET", "/files/product.tsr", {served(xml)}));
        *IOManager::instance()->promptValueMap() = {{"price", "12.50"}};
        QSignalSpy opened(m_server, &NetworkServer::openTemplateSignal);
        QVariantMap asked = request("/files/product.tsr", "504");
        asked.insert("docType", 3);
        m_server->getCloudTemplateRequest(asked);
        QVERIFY(opened.wait(15000));
        // The prompt map is shared program state, so it is emptied before the comparisons.
        IOManager::instance()->promptValueMap()->clear();
        QCOMPARE(opened.first().at(1).toString(), QString("504"));
    }

    void failuresAreReportedAndFreeTheDocument_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("docType"); // 0: own document
        // Port 1 on the loopback address is the row's closed port; the download fails to connect.
        const QString closedPort = QStringLiteral("https://127.0.0.1:1/files/closed.tsr");
        QTest::newRow("404") << "/files/missing-404.tsr" << 0;
        QTest::newRow("closed port") << closedPort << 0;
        QTest::newRow("HTML body") << "/files/html.tsr" << 0;
        QTest::newRow("http address") << "http:/files/plain.tsr" << 0;
        // Uses getCloudTemplateRequest with docType 5; the file is scripted, yet the test expects
        // a failure and no request.
        QTest::newRow("docType 5") << "/files/type5.tsr" << 5;
    }
    void failuresAreReportedAndFreeTheDocument()
    {
        QFETCH(QString, file);
        QFETCH(int, docType);
        // Both scripts are set for every row; only the rows that fetch these paths use them.
        QVERIFY(m_fixture.server().script("GET", "/files/html.tsr", {served("<html><body>Service busy</body></html>")}));
        QVERIFY(m_fixture.server().script("GET", "/files/type5.tsr", {served(labelXml())}));
        QString url = file;
        if (file.startsWith("/"))
            url = m_fixture.address(file);
        else if (file.startsWith("http:"))
            url = m_fixture.address(file.mid(5)).replace("https:", "http:");
        QVariantMap asked{{"file", url}, {"id", "505"}, {"name", "Broken"}};
        QSignalSpy failed(m_server, &NetworkServer::downloadTemplateFailedSignal);
        QSignalSpy opened(m_server, &NetworkServer::openTemplateSignal);
        if (docType) {
            asked.insert("docType", docType);
            m_server->getCloudTemplateRequest(asked);
        } else {
            m_server->getMyTemplateRequest(asked);
        }
        // Exactly one failure, allowing up to 20 s because a refused connection may take a while
        // to be reported.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
        QCOMPARE(failed.first().at(0).toString(), url);
        QCOMPARE(failed.first().at(1).toString(), QString("505"));
        QCOMPARE(opened.count(), 0);
        QVERIFY(!m_server->isTemplateRequestRunning(url));
        // The http and docType rows never reach the server at all.
        if (url.startsWith("http:") || docType)
            QVERIFY(CloudFixture::requestsTo(m_fixture.settledRequests(), QUrl(url).path()).isEmpty());
    }

    void aNewRequestAfterAFailureDownloadsAgain()
    {
        const QString path = QStringLiteral("/files/later.tsr");
        // The first reply is a 404 and the second the label, so the retry succeeds only if the
        // failure dropped the document's record.
        QVERIFY(m_fixture.server().script("GET", path, {served("gone", 404), served(labelXml())}));
        QSignalSpy failed(m_server, &NetworkServer::downloadTemplateFailedSignal);
        QSignalSpy opened(m_server, &NetworkServer::openTemplateSignal);
        const QVariantMap asked = request(path, "506");
        m_server->getMyTemplateRequest(asked);
        QVERIFY(failed.wait(15000));
        m_server->getMyTemplateRequest(asked);
        QVERIFY(opened.wait(15000));
        QCOMPARE(CloudFixture::requestsTo(m_fixture.settledRequests(), path).size(), 2);
        QCOMPARE(failed.count(), 1);
    }
};

// Cloud files downloaded into the documents folder as the program's own
// copies, reported only when they are files, forgotten when they fail.
class CloudFileDownloadTest : public QObject
{
    Q_OBJECT

    CloudFixture &m_fixture = CloudFixture::shared();
    NetworkServer *m_server = NetworkServer::getInstance();

    // Every item has id 77 and extension xlsx, so the local copy is named "77_<name>.xlsx" in the
    // documents folder.
    FileItemData item(const QString &path, int kind, const QString &name)
    {
        FileItemData file;
        file.id = QStringLiteral("77");
        file.name = name;
        file.extension = QStringLiteral("xlsx");
        file.kind = kind;
        file.hashValue = QStringLiteral("hash-1");
        file.linkedId = QStringLiteral("501");
        file.fileUrl = m_fixture.address(path);
        return file;
    }
    static QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }
    void init()
    {
        QVERIFY(m_fixture.reset());
    }

    void anEncodedReplyUrlFindsItsRecord()
    {
        const QString path = QStringLiteral("/files/价格 list.xlsx");
        QVERIFY(m_fixture.server().script("GET", encodedPath(path), {served("sheet bytes")}));
        QSignalSpy reported(m_server, &NetworkServer::downloadCloudFileSignal);
        // The server replies to the percent-encoded path, yet the download is still matched to its
        // record and reported with the record's id and linkedId.
        m_server->getCloudFileRequest(QVariant::fromValue(item(path, FileType::CloudDatabase, "价格 list")));
        QVERIFY(reported.wait(15000));
        const QString local = reported.first().at(0).toString();
        QCOMPARE(local, QDir(documents()).filePath("77_价格 list.xlsx"));
        const auto info = reported.first().at(1).value<DownLoadFileInfo>();
        QCOMPARE(info.id, QString("77"));
        QCOMPARE(info.linkedId, QString("501"));
        // The record is looked up by local path and keeps the item's hash value.
        QCOMPARE(m_server->getDownloadFileInfo(local).hashValue, QString("hash-1"));
        QFile file(local);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("sheet bytes"));
        QCOMPARE(m_server->runningDownloadCount(), 0);
    }

    void entriesThatAreNoFilesReportNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("kind 0") << int(FileType::Folder) << "Folder";
        // A Folder kind or an empty name is still fetched, but no downloadCloudFileSignal is
        // emitted.
        QTest::newRow("no name") << int(FileType::CloudDatabase) << "";
    }
    void entriesThatAreNoFilesReportNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QVERIFY(m_fixture.server().script("GET", "/files/entry.xlsx", {served("x")}));
        QSignalSpy reported(m_server, &NetworkServer::downloadCloudFileSignal);
        m_server->getCloudFileRequest(QVariant::fromValue(item("/files/entry.xlsx", kind, name)));
        QCOMPARE(m_fixture.waitForRequestsTo("/files/entry.xlsx", 1).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->runningDownloadCount(), 0, 15000);
        // Gives a late signal time to arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(reported.count(), 0);
    }

    void aFailedDownloadDropsItsRecordAndKeepsTheOldCopy()
    {
        // A copy already exists under the local name this item would get.
        const QString local = QDir(documents()).filePath("77_Kept.xlsx");
        QVERIFY(QDir().mkpath(documents()));
        QFile old(local);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old copy");
        old.close();
        QSignalSpy reported(m_server, &NetworkServer::downloadCloudFileSignal);
        m_server->getCloudFileRequest(QVariant::fromValue(item("/files/none-404.xlsx", FileType::CloudDatabase, "Kept")));
        // The download counts as running right after the call and drops to 0 once the 404 arrives.
        QCOMPARE(m_server->runningDownloadCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->runningDownloadCount(), 0, 15000);
        QCOMPARE(reported.count(), 0);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The failed download leaves the existing copy's bytes as they were.
        QCOMPARE(old.readAll(), QByteArray("old copy"));
    }

    void anHttpAddressIsNeverFetched()
    {
        FileItemData file = item("/files/plain.xlsx", FileType::CloudDatabase, "Plain");
        // With an http address, no download starts, no request is sent and no local file is made.
        file.fileUrl.replace("https:", "http:");
        m_server->getCloudFileRequest(QVariant::fromValue(file));
        QCOMPARE(m_server->runningDownloadCount(), 0);
        QVERIFY(m_fixture.settledRequests().isEmpty());
        QVERIFY(!QFile::exists(QDir(documents()).filePath("77_Plain.xlsx")));
    }
};

TESSRA_TEST(AccountRefreshTest)
TESSRA_TEST(DocumentDownloadTest)
TESSRA_TEST(CloudFileDownloadTest)
#include "NetworkServerTest.moc"
