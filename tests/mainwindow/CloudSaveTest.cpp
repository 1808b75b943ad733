/*
 * Drives the main window's cloud save end to end against the scripted HTTPS test server held by
 * the shared CloudFixture. init scripts a successful reply for each of the five save endpoints. A
 * case that needs a refusal, a clash or a second reply scripts that method and path again before
 * it saves. Each case starts a save through MainWidget, waits for the requests the server
 * recorded, and then checks their form fields, the paper item's properties, the tab and the
 * messages MessageScript caught. Two helpers pull a multipart part out of a recorded upload and
 * decrypt it with the openssl command line, so the stored bytes are checked without IOManager's
 * own reader.
 */
#include "CloudFixture.h"
#include "CloudSaveSteps.h"
#include "ControllerFixture.h"
#include "DocumentFile.h"
#include "IOManager.h"
#include "NetworkServer.h"
#include "PaperItem.h"
#include "TestRegistry.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Upload is the path a new label's files go to, and Replace is the path used when an open cloud
// document is saved again.
const QString Upload = QStringLiteral("/api/upload/upload_file.json");
const QString Replace = QStringLiteral("/api/upload/upload_files.json");
// Insert registers a new label. An existing one is updated through Update with PUT when its
// projectId is 0, and through ProjectUpdate with POST otherwise (see replacing_data).
const QString Insert = QStringLiteral("/api/file/label/insert.json");
const QString Update = QStringLiteral("/api/file/label/update.json");
const QString ProjectUpdate = QStringLiteral("/api/shared/data/label/update.json");

// The returned paths contain '&' and a space. Because the insert's "file" and "img" must come back
// as exactly these strings, the registration form has to carry them encoded without splitting or
// losing characters. The size 321 reappears as fileSize.
const QByteArray Uploaded = R"({"code":100,"data":{"origin":"o/a&b.tsr","snap":"s/a b.png","size":321}})";
// Registration reply: id 501 becomes the paper's cloudId and folder 7 its fatherId.
const QByteArray Inserted = R"({"code":100,"data":{"result":{"id":501,"cloudLabelFolderId":7}}})";
// Update reply whose id 301 matches the document that cloudTab opens.
const QByteArray Updated = R"({"code":100,"data":{"id":301,"cloudLabelFolderId":7}})";
// Any code other than 100 is scripted here to make a step fail.
const QByteArray Failed = R"({"code":999})";
// Text compared with MessageScript's captured texts when a failed cloud save offers a local save.
const char SaveFail[] = "Save Fail. Do you want to save it locally?";

// Only width and height are set; every other field keeps PaperProperty's defaults.
PaperProperty labelOf(double w, double h)
{
    PaperProperty paper;
    paper.w = w;
    paper.h = h;
    return paper;
}

// The bytes of the multipart part whose header names the file suffix.
QByteArray partNamed(const TestHttpsServer::Request &request, const QByteArray &suffix)
{
    // Example: with Content-Type `multipart/form-data; boundary="xyz"` the boundary line searched
    // for is `--xyz`, with the quotes removed.
    const QByteArray type = request.header("Content-Type");
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=") + 9).replace("\"", "");
    // Takes the first place the suffix appears anywhere in the body. Callers include the closing
    // quote of the filename so that it matches the Content-Disposition header. An absent suffix
    // gives an empty result.
    const int header = request.body.indexOf(suffix);
    if (header < 0)
        return QByteArray();
    // Adds 4 to skip the blank line that ends the part's headers, so the part starts at its first
    // content byte.
    const int start = request.body.indexOf("\r\n\r\n", header) + 4;
    const int end = request.body.indexOf("\r\n" + boundary, start);
    QByteArray part = request.body.mid(start, end - start);
    // Drops a trailing CRLF if one is left between the content and the boundary line.
    if (part.endsWith("\r\n"))
        part.chop(2);
    return part;
}

// What openssl makes of a stored document: its XML, or "" when it fails.
QByteArray decipheredByOpenssl(const QByteArray &stored)
{
    // Runs `openssl enc -d -aes-128-ecb` with the program's document key given as hex, and feeds
    // it the base64-decoded stored bytes on stdin. A start that takes more than 5 s or a non-zero
    // exit code gives an empty array, which the callers' checks then reject.
    QProcess openssl;
    openssl.start("openssl", {"enc", "-d", "-aes-128-ecb", "-K",
                              QString::fromLatin1(IOManager::instance()->documentKey().toHex())});
    if (!openssl.waitForStarted(5000))
        return QByteArray();
    openssl.write(QByteArray::fromBase64(stored));
    openssl.closeWriteChannel();
    openssl.waitForFinished(5000);
    return openssl.exitCode() == 0 ? openssl.readAllStandardOutput() : QByteArray();
}

// An unset property converts to an empty string, which is how the tests see "no cloud id yet".
QString paperText(GraphicsScene *scene, const char *key)
{
    return scene->getPaperItem()->property(key).toString();
}

} // namespace

// The main window's cloud save against the HTTPS test server.
class CloudSaveTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the class: brings up the shared server and checks that the temporary folder
    // for local saves exists.
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        QVERIFY(m_folder.isValid());
    }

    // Every case starts from a reset server, a network marked as up and a fresh window, so the
    // save takes the network path.
    void init()
    {
        QVERIFY(m_fixture.reset());
        NetworkServer::getInstance()->setNetworkState(true);
        m_window = std::make_unique<ControllerFixture>();
        // No case may leave a real file dialog waiting.
        m_window->answerSaves(QString());
        // An empty answer to open dialogs as well, for the same reason as the save dialogs above.
        m_window->answerOpens({});
        // Default replies: each endpoint succeeds, so the cases below only script the step they
        // vary.
        QVERIFY(m_fixture.server().script("POST", Upload, Uploaded));
        QVERIFY(m_fixture.server().script("POST", Replace, Uploaded));
        QVERIFY(m_fixture.server().script("POST", Insert, Inserted));
        QVERIFY(m_fixture.server().script("PUT", Update, Updated));
        QVERIFY(m_fixture.server().script("POST", ProjectUpdate, Updated));
    }

    // Destroys the window after each case, before the next init builds a new one.
    void cleanup() { m_window.reset(); }

    // sizeParts splits "W*H" and rounds each side. For example, "40.5*30.4" gives (41, 30). Input
    // with no star, or with more than two parts, gives (0, 0).
    void sizeParts_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("whole") << "40*30" << 40 << 30;
        QTest::newRow("fraction rounds") << "40.5*30.4" << 41 << 30;
        QTest::newRow("no star") << "40" << 0 << 0;
        QTest::newRow("three parts") << "1*2*3" << 0 << 0;
    }

    void sizeParts()
    {
        QFETCH(QString, size);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(CloudSaveSteps::sizeParts(size), qMakePair(width, height));
    }

    // Full path of a new label: the upload returns the stored paths, the insert registers them
    // with the label's size and folder, and the reply's id is written back to the paper.
    void aNewLabelIsUploadedAndRegistered()
    {
        MessageScript answers;
        GraphicsScene *scene = m_window->newLabel(labelOf(40, 30));
        main()->saveCloudFileSlot("7", "Shelf");
        const auto uploads = m_fixture.waitForRequestsTo(Upload, 1);
        QCOMPARE(uploads.size(), 1);
        // Decrypting the uploaded `_origin.ddl` part must give exactly the XML that IOManager
        // writes for the scene. This shows the upload holds the encrypted document and not some
        // other form.
        const QByteArray xml = decipheredByOpenssl(partNamed(uploads.first(), "_origin.ddl\""));
        // QVERIFY2 prints the decrypted bytes if they are not XML holding the width.
        QVERIFY2(xml.contains("<") && xml.contains("40"), xml.constData());
        QCOMPARE(xml, IOManager::instance()->toXmlString(scene->getPaperItem(),
                                                         scene->getPaperItem()->childItems()).toUtf8());
        const auto inserts = m_fixture.waitForRequestsTo(Insert, 1);
        QCOMPARE(inserts.size(), 1);
        const TestHttpsServer::Request &insert = inserts.first();
        QCOMPARE(insert.formValue("name"), QString("Shelf"));
        QCOMPARE(insert.formValue("file"), QString("o/a&b.tsr"));
        QCOMPARE(insert.formValue("img"), QString("s/a b.png"));
        QCOMPARE(insert.formValue("width"), QString("40"));
        QCOMPARE(insert.formValue("height"), QString("30"));
        QCOMPARE(insert.formValue("fileSize"), QString("321"));
        QCOMPARE(insert.formValue("folderId"), QString("7"));
        // The insert always sends the fixed type value "3" for a label saved this way.
        QCOMPARE(insert.formValue("type"), QString("3"));
        // Without a data source id set on the paper, the cloudDbId field is left out entirely.
        QVERIFY(!insert.form.contains("cloudDbId"));
        // The registration reply is handled asynchronously, so QTRY waits until cloudId takes the
        // reply's id 501.
        QTRY_COMPARE(paperText(scene, "cloudId"), QString("501"));
        QCOMPARE(paperText(scene, "fatherId"), QString("7"));
        QCOMPARE(paperText(scene, "ddlPath"), QString("o/a&b.tsr"));
        // Index 1 is the label's tab, because tab 0 is the start page. Registration changes the
        // tab's icon type and replaces its title with the cloud name.
        QCOMPARE(main()->centerWidget()->currentTabIconType(), 2);
        QCOMPARE(main()->tabTitles().value(1), QString("Shelf"));
        // The window now knows the document as open under its new cloud id.
        QVERIFY(main()->isDocumentOpen("501"));
        // No save step is left pending, and no message box was shown on the way.
        QCOMPARE(main()->cloudSaveSteps()->pendingCount(), 0);
        QCOMPARE(answers.shown(), 0);
    }

    // A data source id on the paper is sent as cloudDbId. Here "88" is set and "88" arrives.
    void aDataSourceGoesWithTheRegistration()
    {
        GraphicsScene *scene = m_window->newLabel(labelOf(40, 30));
        scene->getPaperItem()->setDatabaseCloudId("88");
        main()->saveCloudFileSlot("7", "Shelf");
        const auto inserts = m_fixture.waitForRequestsTo(Insert, 1);
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(inserts.first().formValue("cloudDbId"), QString("88"));
        QTRY_COMPARE(paperText(scene, "cloudId"), QString("501"));
    }

    // Expected routing: projectId 0 goes to Update with PUT and a non-zero projectId goes to
    // ProjectUpdate with POST. cloudDbId is "-1" when the paper has no data source id and the id
    // itself when it has one.
    void replacing_data()
    {
        QTest::addColumn<int>("projectId");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("excelId");
        QTest::addColumn<QString>("cloudDbId");
        QTest::newRow("own label") << 0 << "PUT" << Update << "" << "-1";
        QTest::newRow("project label") << 2 << "POST" << ProjectUpdate << "" << "-1";
        QTest::newRow("own label with data") << 0 << "PUT" << Update << "88" << "88";
    }

    void replacing()
    {
        QFETCH(int, projectId);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, excelId);
        QFETCH(QString, cloudDbId);
        MessageScript answers;
        GraphicsScene *scene = cloudTab(projectId);
        // An empty excelId leaves the paper without a data source id, so "-1" is expected.
        if (!excelId.isEmpty())
            scene->getPaperItem()->setDatabaseCloudId(excelId);
        // Saving an open cloud document uploads through Replace instead of Upload, then updates
        // the record it already has.
        QVERIFY(main()->action_save_triggered());
        const auto replaced = m_fixture.waitForRequestsTo(Replace, 1);
        QCOMPARE(replaced.size(), 1);
        // A replaced label is stored in the same form as a new one.
        QVERIFY(decipheredByOpenssl(partNamed(replaced.first(), "_origin.ddl\"")).startsWith("<"));
        const auto updates = m_fixture.waitForRequestsTo(path, 1);
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first().method, method);
        // The update names the existing record 301 and the freshly uploaded path, not the old
        // ddlPath that cloudTab set.
        QCOMPARE(updates.first().formValue("id"), QString("301"));
        QCOMPARE(updates.first().formValue("file"), QString("o/a&b.tsr"));
        QCOMPARE(updates.first().formValue("cloudDbId"), cloudDbId);
        QTRY_COMPARE(main()->cloudSaveSteps()->pendingCount(), 0);
        QCOMPARE(paperText(scene, "cloudId"), QString("301"));
        QCOMPARE(answers.shown(), 0);
    }

    // The first insert gets code 1064, which the test treats as a name clash. MessageScript
    // answers the prompt with 2, and the second insert succeeds.
    void aNameClashAnsweredSecondResendsAndSaves()
    {
        // The two replies are served in order, one per insert request.
        QVERIFY(m_fixture.server().script("POST", Insert, {{200, R"({"code":1064})", {}, 0}, {200, Inserted, {}, 0}}));
        MessageScript answers({2});
        GraphicsScene *scene = m_window->newLabel(labelOf(40, 30));
        scene->getPaperItem()->setProperty("keyword", "k-1");
        scene->getPaperItem()->setProperty("projectId", 3);
        main()->saveCloudFileSlot("7", "Shelf");
        const auto inserts = m_fixture.waitForRequestsTo(Insert, 2);
        QCOMPARE(inserts.size(), 2);
        // The resent insert carries the chosen answer as event=2 in its body.
        QVERIFY(inserts.at(1).body.contains("&event=2"));
        QTRY_COMPARE(paperText(scene, "cloudId"), QString("501"));
        // After the resend the paper's keyword is cleared and its projectId reset to 0, so the
        // label is no longer tied to that project.
        QCOMPARE(paperText(scene, "keyword"), QString());
        QCOMPARE(scene->getPaperItem()->property("projectId").toInt(), 0);
        QCOMPARE(answers.shown(), 1);
        QVERIFY(!answers.texts().contains(SaveFail));
    }

    // With the tab open the label is still there: the user is told why it is
    // not in the cloud, and not asked to save it locally.
    void aRefusalWithTheTabOpenIsSaid_data()
    {
        // Each row pairs the endpoint that refuses with the JSON code it returns and the one
        // message the user must see.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        const QString full = "The cloud storage is full, so the label was not saved to the cloud.";
        const QString elsewhere = "Your account is signed in on another device, so the label was not saved to the "
                                  "cloud. Please sign in again.";
        QTest::newRow("storage full at registration") << Insert << QByteArray(R"({"code":1061})") << full;
        QTest::newRow("storage full at upload") << Upload << QByteArray(R"({"code":1061})") << full;
        QTest::newRow("other device at registration") << Insert << QByteArray(R"({"code":5002})") << elsewhere;
        QTest::newRow("other device at upload") << Upload << QByteArray(R"({"code":5002})") << elsewhere;
    }
    // The refusal ends the save with nothing pending and a single message of kind 0. No local-save
    // question is asked and the paper gets no cloud id.
    void aRefusalWithTheTabOpenIsSaid()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        // Scripting this path again replaces the default success for this case only; init restores
        // it for the next case.
        QVERIFY(m_fixture.server().script("POST", path, reply));
        MessageScript answers;
        GraphicsScene *scene = m_window->newLabel(labelOf(40, 30));
        main()->saveCloudFileSlot("7", "Shelf");
        QCOMPARE(m_fixture.waitForRequestsTo(path, 1).size(), 1);
        QTRY_COMPARE(main()->cloudSaveSteps()->pendingCount(), 0);
        QTRY_COMPARE(answers.texts(), QStringList{message});
        QCOMPARE(answers.kinds(), QList<int>{0});
        QVERIFY(paperText(scene, "cloudId").isEmpty());
    }

    // Two saves run at once from two tabs. Insert replies 601 and then 602, and each paper must
    // end with its own id.
    void twoTabsSavingAtOnceKeepTheirIds()
    {
        QVERIFY(m_fixture.server().script(
            "POST", Insert,
            {{200, R"({"code":100,"data":{"result":{"id":601,"cloudLabelFolderId":7}}})", {}, 0},
             {200, R"({"code":100,"data":{"result":{"id":602,"cloudLabelFolderId":7}}})", {}, 0}}));
        GraphicsScene *first = m_window->newLabel(labelOf(40, 30));
        main()->saveCloudFileSlot("7", "First");
        GraphicsScene *second = m_window->newLabel(labelOf(60, 20));
        main()->saveCloudFileSlot("7", "Second");
        QCOMPARE(m_fixture.waitForRequestsTo(Insert, 2).size(), 2);
        // Both registrations finish asynchronously, so the test waits until both papers have an
        // id.
        QTRY_VERIFY(!paperText(first, "cloudId").isEmpty() && !paperText(second, "cloudId").isEmpty());
        // Compared as a set, because the order in which the two inserts reach the server need not
        // follow the tab order. Distinct ids show that neither reply overwrote the other tab.
        QCOMPARE(QSet<QString>({paperText(first, "cloudId"), paperText(second, "cloudId")}),
                 QSet<QString>({"601", "602"}));
        QCOMPARE(main()->tabTitles().value(1), QString("First"));
        QCOMPARE(main()->tabTitles().value(2), QString("Second"));
    }

    // Save then close at once, with the update scripted to fail. The failure arrives after the tab
    // is gone. The user answers 1 to SaveFail and the save dialog returns a path in the temporary
    // folder, so the label is written there.
    void saveAndCloseWithAFailingRegistrationKeepsTheLabel()
    {
        QVERIFY(m_fixture.server().script("PUT", Update, Failed));
        const QString path = m_folder.filePath("kept.tsr");
        m_window->answerSaves(path);
        MessageScript answers({1});
        GraphicsScene *scene = cloudTab(0);
        const QString expected =
            IOManager::instance()->toXmlString(scene->getPaperItem(), scene->getPaperItem()->childItems());
        QVERIFY(main()->action_save_triggered());
        // Closing immediately after starting the save means the update's reply is handled with no
        // tab left for it.
        main()->closeLabelTab(1);
        QCOMPARE(m_fixture.waitForRequestsTo(Update, 1).size(), 1);
        QTRY_VERIFY(QFileInfo::exists(path));
        QCOMPARE(answers.texts(), QStringList{SaveFail});
        // The file is read back with the document key, and its paper must be the 40 by 30 label
        // that was open.
        const QString reread = DocumentFile::readXmlText(path, IOManager::instance()->documentKey());
        const PaperProperty paper = IOManager::instance()->parsePaperProperty(reread);
        QCOMPARE(paper.w, 40.0);
        QCOMPARE(paper.h, 30.0);
        QVERIFY(!expected.isEmpty());
    }

    // The upload fails while a second label (60 by 20) is current. The local file must still hold
    // the failing 40 by 30 label, not the tab in front.
    void aFailureUnderAnotherTabSavesTheFailingLabel()
    {
        QVERIFY(m_fixture.server().script("POST", Upload, {{200, Failed, {}, 300}}));
        const QString path = m_folder.filePath("failing.tsr");
        m_window->answerSaves(path);
        MessageScript answers({1});
        m_window->newLabel(labelOf(40, 30));
        main()->saveCloudFileSlot("7", "Shelf");
        m_window->newLabel(labelOf(60, 20));
        QCOMPARE(m_fixture.waitForRequestsTo(Upload, 1).size(), 1);
        QTRY_VERIFY(QFileInfo::exists(path));
        const PaperProperty paper = IOManager::instance()->parsePaperProperty(
            DocumentFile::readXmlText(path, IOManager::instance()->documentKey()));
        QCOMPARE(paper.w, 40.0);
        QCOMPARE(paper.h, 30.0);
    }

    // With no session, the save stops before any request, and SaveFail is shown straight away and
    // answered with 0.
    void withoutASessionNothingLeaves()
    {
        CloudFixture::signOut();
        MessageScript answers({0});
        m_window->newLabel(labelOf(40, 30));
        main()->saveCloudFileSlot("7", "Shelf");
        QVERIFY(m_fixture.settledRequests().isEmpty());
        QCOMPARE(answers.texts(), QStringList{SaveFail});
    }

private:
    MainWidget *main() const { return m_window->main(); }

    // A cloud document's tab: stored as id 301 in folder 7.
    GraphicsScene *cloudTab(int projectId)
    {
        // Opens a cloud document tab with id 301 in folder 7. The old ddlPath and imgPath let a
        // replace be seen to send the new upload's path instead of these.
        GraphicsScene *scene = main()->createLabelTab(true, labelOf(40, 30), 2, "Shelf", "301", "7");
        PaperItem *paper = scene->getPaperItem();
        paper->setProperty("ddlPath", "old/doc.tsr");
        paper->setProperty("imgPath", "old/snap.png");
        paper->setProperty("projectId", projectId);
        return scene;
    }

    // A single fixture shared across cases: set up once in initTestCase and reset before each
    // case.
    CloudFixture &m_fixture = CloudFixture::shared();
    // Folder for local save files, removed together with the test object.
    QTemporaryDir m_folder;
    // Rebuilt in every init and destroyed in cleanup, so no window state carries over between
    // cases.
    std::unique_ptr<ControllerFixture> m_window;
};

TESSRA_TEST(CloudSaveTest)
#include "CloudSaveTest.moc"
