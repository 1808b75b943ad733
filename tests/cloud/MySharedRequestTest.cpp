/*
 * Drives MySharedRequestProc against the fixture's HTTPS test server and checks how shared-project
 * commands behave, using the requests the server records, the signals the proc emits, the program
 * log and recorded message boxes. The operations() table maps a command name to the call the page
 * makes, so data rows can name a command as a string. Before each test function and each data row,
 * init() resets the shared fixture and builds a fresh proc, so no pending open or kept upload
 * target carries over. Replies are scripted per API path and signal spies are attached before the
 * triggering call, so signals emitted synchronously are also counted.
 */
#include "CloudFixture.h"
#include "CloudTestFiles.h"
#include "IOManager.h"
#include "MessageScript.h"
#include "MySharedRequestProc.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Operation = std::function<void(MySharedRequestProc &, const QVariantMap &)>;

// Serialises a map as compact JSON text, the form deleteShareFile takes; the 'delete' command and
// the deletion test both pass their arguments through it.
QString jsonText(const QVariantMap &map)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

// The page commands as the label manager hands them over.
const QMap<QString, Operation> &operations()
{
    // Built once, on first use, as a function-local static. An unknown name would give an empty
    // std::function whose call throws std::bad_function_call, so every row must use one of these
    // keys.
    static const QMap<QString, Operation> table{
        {"list",
         [](MySharedRequestProc &proc, const QVariantMap &args) {
             // Unpacks the map into positional arguments; an absent key converts to 0 or an empty
             // string, which the rows without searchKey rely on to leave out the keyword field.
             proc.getShareList(args.value("projectId").toInt(), args.value("folderId").toInt(),
                               args.value("fileType").toInt(), args.value("shareType").toInt(),
                               args.value("searchKey").toString());
         }},
        {"create", [](MySharedRequestProc &proc, const QVariantMap &args) { proc.createNewFolderShare(args); }},
        {"delete", [](MySharedRequestProc &proc, const QVariantMap &args) { proc.deleteShareFile(jsonText(args)); }},
        {"rename", [](MySharedRequestProc &proc, const QVariantMap &args) { proc.renameShare(args); }},
        {"paste", [](MySharedRequestProc &proc, const QVariantMap &args) { proc.pasteFolderOrFile(args); }},
        {"open", [](MySharedRequestProc &proc, const QVariantMap &args) { proc.openFile(args); }},
        {"cancel", [](MySharedRequestProc &proc, const QVariantMap &args) { proc.cancelShareFile(args); }},
        {"quit",
         [](MySharedRequestProc &proc, const QVariantMap &args) {
             // The project id is read from 'id' and the kind from 'type'; the rows send type 1 and
             // type 2 to the same endpoint.
             proc.overSharedFolder(args.value("id").toInt(), args.value("type").toInt());
         }},
    };
    return table;
}

// Shared JSON argument for delete and paste; it contains an ampersand, a space and a non-ASCII
// character, so the form encoding of all three is exercised.
const char *const Payload = R"([{"id":1,"name":"a&b 标"}])";
// The exact bytes the form body must carry for Payload, compared byte for byte; the decoded column
// separately checks that the server reads Payload back unchanged.
const char *const PayloadEncoded = "%5B%7B%22id%22%3A1%2C%22name%22%3A%22a%26b%20%E6%A0%87%22%7D%5D";

// Sets only id and kind; the copy tests use kind 0 for an entry the proc refuses as a directory.
FileItemData cloudEntry(const QString &id, int kind)
{
    FileItemData item;
    item.id = id;
    item.kind = kind;
    return item;
}

} // namespace

// Shared projects against the HTTPS test server: what each command sends,
// the reply tables, opening a shared document, and uploads into shared folders.
class MySharedRequestTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the class; if either check fails, none of the test functions run.
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        QVERIFY(m_files.isValid());
    }

    // Rows compare exact request counts, so they depend on reset() leaving the fixture with no
    // recorded requests from earlier rows.
    void init()
    {
        QVERIFY(m_fixture.reset());
        m_proc = std::make_unique<MySharedRequestProc>();
    }

    // Destroying the proc here keeps anything one test's proc does from reaching the next test.
    void cleanup() { m_proc.reset(); }

    // Each row gives the command, the page arguments, the API path, the exact form body (field
    // order and encoding included), and fields the server must decode back to their original text.
    void commandSendsItsBody_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVariantMap>("decoded");
        const QVariantMap shared{{"projectId", 3}, {"folderId", 5}, {"shareType", 1}, {"fileType", 1}};
        // Copies the shared base and inserts the row's keys over it; a key already present, such
        // as shareType or fileType, is replaced, which the search and folder rows use.
        auto with = [&](QVariantMap extra) {
            QVariantMap args = shared;
            for (auto it = extra.begin(); it != extra.end(); ++it)
                args.insert(it.key(), it.value());
            return args;
        };
        // shareType goes out as 'type' and folderId as 'fatherId'; shareType 1 with no searchKey
        // sends no keyword field at all.
        QTest::newRow("list") << "list" << shared << "/shared/project/list.json"
                              << QByteArray("type=1&fileType=1&fatherId=5&projectId=3") << QVariantMap{{"type", "1"}};
        // A non-empty searchKey appends 'keyword', with the space encoded as %20 rather than '+',
        // and the ampersand as %26, so the server decodes the original text.
        QTest::newRow("list searching") << "list" << with({{"searchKey", "a b&标"}, {"shareType", 2}})
                                        << "/shared/project/list.json"
                                        << QByteArray("type=2&fileType=1&fatherId=5&projectId=3&keyword=a%20b%26%E6%A0%87")
                                        << QVariantMap{{"keyword", "a b&标"}};
        // '+', '%' and '=' in a folder name are all percent-encoded, so none of them can split or
        // change the form; fileType is taken from the args, here 2.
        QTest::newRow("folder") << "create" << with({{"newFolderName", "&+%= 标签"}, {"fileType", 2}})
                                << "/shared/data/folder/insert.json"
                                << QByteArray("folderName=%26%2B%25%3D%20%E6%A0%87%E7%AD%BE&fileType=2&fatherId=5&projectId=3")
                                << QVariantMap{{"folderName", "&+%= 标签"}};
        // The body is only the deleteData text under 'json' and the fileType; no project or folder
        // id is sent.
        QTest::newRow("delete") << "delete" << with({{"deleteData", Payload}}) << "/shared/data/delete.json"
                                << QByteArray("json=") + PayloadEncoded + "&fileType=1"
                                << QVariantMap{{"json", QString::fromUtf8(Payload)}};
        // With fileType 1, isFolder 0 goes to the folder update endpoint, and isFolder 1 goes to
        // the label update endpoint with a body of only id and name.
        QTest::newRow("rename label folder") << "rename" << with({{"id", 8}, {"newName", "N a"}, {"isFolder", 0}})
                                             << "/shared/data/folder/update.json"
                                             << QByteArray("folderName=N%20a&id=8&fileType=1&projectId=3")
                                             << QVariantMap{{"folderName", "N a"}};
        QTest::newRow("rename label") << "rename" << with({{"id", 8}, {"newName", "N a"}, {"isFolder", 1}})
                                      << "/shared/data/label/update.json" << QByteArray("id=8&name=N%20a")
                                      << QVariantMap{{"name", "N a"}};
        // fileType 2 with isFolder 0 still uses the folder endpoint even though keyWorks is set;
        // the 'rename searched label' row shows keyWorks with fileType 1 sends nothing.
        QTest::newRow("rename data folder")
            << "rename" << with({{"id", 8}, {"newName", "N"}, {"isFolder", 0}, {"fileType", 2}, {"keyWorks", "k"}})
            << "/shared/data/folder/update.json" << QByteArray("folderName=N&id=8&fileType=2&projectId=3")
            << QVariantMap{{"fileType", "2"}};
        // fileType 2 with isFolder 1 renames a data file and sends 'fileName' where the label
        // rename sends 'name'.
        QTest::newRow("rename data file")
            << "rename" << with({{"id", 8}, {"newName", "N a"}, {"isFolder", 1}, {"fileType", 2}})
            << "/shared/data/db/update.json" << QByteArray("id=8&fileName=N%20a") << QVariantMap{{"fileName", "N a"}};
        // cutOrCopy 1 is a cut and goes to move.json with folderId under its own name; a copy (0)
        // is refused, as commandSendsNothing shows.
        QTest::newRow("move") << "paste" << with({{"pasteData", Payload}, {"cutOrCopy", 1}})
                              << "/shared/data/move.json"
                              << QByteArray("json=") + PayloadEncoded + "&folderId=5&fileType=1&projectId=3"
                              << QVariantMap{{"json", QString::fromUtf8(Payload)}};
        // The body has fileType=1 and type=1 while the args hold 2 for both, so the detail request
        // does not take these two fields from the page map.
        QTest::newRow("detail") << "open" << with({{"id", 8}, {"fileType", 2}, {"shareType", 2}})
                                << "/shared/data/detail.json" << QByteArray("id=8&fileType=1&type=1&projectId=3")
                                << QVariantMap{{"type", "1"}};
        // Needs only 'keywords' in the args, sent as 'keyword' with its ampersand and space
        // encoded.
        QTest::newRow("cancel share") << "cancel" << QVariantMap{{"keywords", "k&1 2"}} << "/share/cancel.json"
                                      << QByteArray("keyword=k%261%202") << QVariantMap{{"keyword", "k&1 2"}};
        // Type 1 and type 2 reach the same cancel endpoint and differ only in the type field.
        QTest::newRow("quit project") << "quit" << QVariantMap{{"id", 3}, {"type", 1}} << "/shared/project/cancel.json"
                                      << QByteArray("projectId=3&type=1") << QVariantMap{{"type", "1"}};
        QTest::newRow("end project") << "quit" << QVariantMap{{"id", 3}, {"type", 2}} << "/shared/project/cancel.json"
                                     << QByteArray("projectId=3&type=2") << QVariantMap{{"projectId", "3"}};
    }

    // Fires the command and waits for one request. It must be a POST to the API path with the
    // exact body, each decoded field must appear with its text, and the accessToken header must
    // carry the fixture's token.
    void commandSendsItsBody()
    {
        QFETCH(QString, operation);
        QFETCH(QVariantMap, args);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QVariantMap, decoded);
        operations().value(operation)(*m_proc, args);
        const auto requests = m_fixture.waitForRequests(1);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QString("POST"));
        QCOMPARE(requests.first().path, CloudFixture::apiPath(path));
        QCOMPARE(requests.first().body, body);
        for (auto it = decoded.begin(); it != decoded.end(); ++it)
            QCOMPARE(requests.first().form.value(it.key()), QStringList{it.value().toString()});
        QCOMPARE(requests.first().header("accessToken"), QByteArray(CloudFixture::Token));
    }

    // Rows where the proc must send nothing. 'logged' is text the log must gain; an empty value
    // demands that the call writes no log line naming the class.
    void commandSendsNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("logged");
        // Holds every key any of the five commands needs, so a refusal can only come from the
        // share type or from the one key a row changes.
        const QVariantMap base{{"projectId", 3}, {"folderId", 5}, {"fileType", 1}, {"id", 8}, {"newName", "n"},
                               {"newFolderName", "n"}, {"deleteData", Payload}, {"pasteData", Payload},
                               {"cutOrCopy", 1}, {"isFolder", 0}};
        // Share types 0 and 3 lie outside the 1 and 2 the sending rows use; all five commands
        // refuse both without logging.
        for (int shareType : {0, 3}) {
            QVariantMap args = base;
            args.insert("shareType", shareType);
            for (const char *operation : {"list", "create", "delete", "rename", "paste"})
                QTest::newRow(qPrintable(QString("%1 share type %2").arg(operation).arg(shareType)))
                    << operation << args << QString();
        }
        // shareType 1 is accepted, so each row below isolates one other reason to send nothing.
        QVariantMap args = base;
        args.insert("shareType", 1);
        QVariantMap keyed = args;
        keyed.insert("keyWorks", "k");
        QTest::newRow("rename searched label") << "rename" << keyed << QString();
        QVariantMap picture = args;
        picture.insert("fileType", 3);
        QTest::newRow("rename picture") << "rename" << picture << QString();
        QVariantMap copy = args;
        copy.insert("cutOrCopy", 0);
        // A copy is refused and, unlike the share-type rows, leaves a log line that names the
        // rule.
        QTest::newRow("copy") << "paste" << copy << "0 == cutOrCopy. 0:copy, 1:cut";
        QVariantMap empty = args;
        // Without pasteData the JSON text is empty, which is logged and refused.
        empty.remove("pasteData");
        QTest::newRow("paste nothing") << "paste" << empty << "jsonString.isEmpty(). pasteData is null.";
        QTest::newRow("cancel nothing") << "cancel" << QVariantMap() << "keyword.isEmpty().";
    }

    // The log length is taken before the call so that only text written during this call is
    // checked.
    void commandSendsNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QVariantMap, args);
        QFETCH(QString, logged);
        const QString before = CloudFixture::programLog();
        operations().value(operation)(*m_proc, args);
        QVERIFY(m_fixture.settledRequests().isEmpty());
        // Assumes the log only grows; mid() then keeps exactly what the call appended.
        const QString added = CloudFixture::programLog().mid(before.size());
        if (logged.isEmpty())
            QVERIFY2(!added.contains("MySharedRequestProc"), qPrintable(added));
        else
            QVERIFY(added.contains(logged));
    }

    // Text that does not parse as JSON is refused with a log line about the null document, and no
    // request is made.
    void deleteArgumentThatIsNotJsonIsRefused()
    {
        m_proc->deleteShareFile(QString("{oops"));
        QVERIFY(m_fixture.settledRequests().isEmpty());
        QVERIFY(CloudFixture::programLog().contains("MySharedRequestProc::deleteShareFile|Error jsonDocument.isNull()"));
    }

    // Signing in with an empty token leaves no session. Listing, copying from the cloud and a
    // local upload must then all stay local, and the upload returns -1.
    void nothingLeavesWithoutSession()
    {
        CloudFixture::signIn(QString(), CloudFixture::MachineCode);
        operations().value("list")(*m_proc, {{"shareType", 1}});
        m_proc->uploadFileFromMyCloudSlot({cloudEntry("4", 1)});
        const QString file = CloudTestFiles::write(m_files.path() + "/nosession", "a.tsr", 10);
        QCOMPARE(m_proc->uploadLocalFileToSharedSlot({file}, 1), -1);
        QVERIFY(m_fixture.settledRequests().isEmpty());
    }

    // Code 100 delivers the list; any other code makes the proc go back to the shared root
    // instead. 1089 and 1070 are also reported through errCodeSignal, while -1 is not.
    void listReply_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lists");
        QTest::addColumn<int>("rootChanges");
        QTest::addColumn<int>("error");
        QTest::newRow("100") << 100 << 1 << 0 << 0;
        QTest::newRow("-1") << -1 << 0 << 1 << 0;
        QTest::newRow("1089") << 1089 << 0 << 1 << 1089;
        QTest::newRow("1070") << 1070 << 0 << 1 << 1070;
    }

    void listReply()
    {
        QFETCH(int, code);
        QFETCH(int, lists);
        QFETCH(int, rootChanges);
        QFETCH(int, error);
        // Built per row; a 100 row later compares this raw text with what the list signal carries.
        const QByteArray reply = QString(R"({"code":%1,"data":{"list":[]}})").arg(code).toUtf8();
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/shared/project/list.json"), reply));
        QSignalSpy listed(m_proc.get(), &MySharedRequestProc::openSharedFolderListSignal);
        QSignalSpy root(m_proc.get(), &MySharedRequestProc::changedSharedRootFolderSignal);
        QSignalSpy errors(m_proc.get(), &MySharedRequestProc::errCodeSignal);
        m_proc->getShareList(3, 5, 1, 2, QString());
        // Exactly one of the two outcome signals is expected, so waiting on their sum covers both
        // branches with one wait of up to 15 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(listed.count() + root.count(), 1, 15000);
        QCOMPARE(listed.count(), lists);
        QCOMPARE(root.count(), rootChanges);
        QCOMPARE(errors.count(), error ? 1 : 0);
        if (error)
            QCOMPARE(errors.first().at(0).toInt(), error);
        if (lists)
            QCOMPARE(listed.first().at(0).value<QVariant>().toString().toUtf8(), reply);
    }

    // 1089 is the storage limit of one's own space, an error code otherwise.
    void storageLimitByShareType_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("shareType");
        QTest::addColumn<bool>("limit");
        // Rename and move each get share types 1 and 2; only type 1 expects the limit signal.
        for (int shareType : {1, 2}) {
            QTest::newRow(qPrintable(QString("rename %1").arg(shareType)))
                << "rename" << "/shared/data/folder/update.json" << shareType << (shareType == 1);
            QTest::newRow(qPrintable(QString("move %1").arg(shareType)))
                << "paste" << "/shared/data/move.json" << shareType << (shareType == 1);
        }
    }

    // One args map serves both commands; after the 1089 reply exactly one of hasReachLimitSignal
    // or errCodeSignal must fire.
    void storageLimitByShareType()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(int, shareType);
        QFETCH(bool, limit);
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath(path), R"({"code":1089})"));
        QSignalSpy full(m_proc.get(), &MySharedRequestProc::hasReachLimitSignal);
        QSignalSpy errors(m_proc.get(), &MySharedRequestProc::errCodeSignal);
        operations().value(operation)(*m_proc, {{"shareType", shareType}, {"fileType", 1}, {"id", 8},
                                                {"newName", "n"}, {"isFolder", 0}, {"pasteData", Payload},
                                                {"cutOrCopy", 1}});
        QTRY_COMPARE_WITH_TIMEOUT(full.count() + errors.count(), 1, 15000);
        QCOMPARE(full.count(), limit ? 1 : 0);
        if (!limit)
            QCOMPARE(errors.first().at(0).toInt(), 1089);
    }

    // A deletion refreshes the space of its own share type, whatever the last
    // upload target was.
    void deletionRefreshesItsOwnSpace_data()
    {
        QTest::addColumn<int>("uploadShareType");
        QTest::addColumn<int>("deleteShareType");
        QTest::addColumn<int>("refreshes");
        // The outcome follows deleteShareType alone: delete type 1 refreshes the space and type 2
        // does not, whatever upload type was kept before.
        QTest::newRow("own space, last upload shared") << 2 << 1 << 1;
        QTest::newRow("shared, last upload own") << 1 << 2 << 0;
        QTest::newRow("own space") << 1 << 1 << 1;
    }

    // uploadFileShare first stores an upload target whose share type differs from the deletion's
    // in two of the rows.
    void deletionRefreshesItsOwnSpace()
    {
        QFETCH(int, uploadShareType);
        QFETCH(int, deleteShareType);
        QFETCH(int, refreshes);
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/shared/data/delete.json"), R"({"code":100})"));
        m_proc->uploadFileShare(QVariantMap{{"shareType", uploadShareType}, {"fileType", 1}});
        QSignalSpy deleted(m_proc.get(), &MySharedRequestProc::deleteFileSignal);
        QSignalSpy reload(m_proc.get(), &MySharedRequestProc::reloadSignal);
        QSignalSpy space(m_proc.get(), &MySharedRequestProc::updateCloudSpaceSignal);
        // The argument is JSON text carrying fileType, shareType and deleteData together, which
        // the proc parses before sending.
        m_proc->deleteShareFile(jsonText({{"fileType", 1}, {"shareType", deleteShareType}, {"deleteData", Payload}}));
        // deleteFileSignal and reloadSignal fire once in every row; only updateCloudSpaceSignal
        // varies.
        QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 1, 15000);
        QCOMPARE(reload.count(), 1);
        QCOMPARE(space.count(), refreshes);
    }

    // A success reply reloads only when it has a 'data' key, even if its value is null.
    void cancelReloadsOnlyWithData_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("reloads");
        QTest::newRow("with data") << QByteArray(R"({"code":100,"data":null})") << 1;
        QTest::newRow("without data") << QByteArray(R"({"code":100})") << 0;
    }

    void cancelReloadsOnlyWithData()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, reloads);
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/shared/project/cancel.json"), reply));
        QSignalSpy reload(m_proc.get(), &MySharedRequestProc::reloadSignal);
        // Both project kinds are cancelled, so both must follow the same rule about data.
        m_proc->overSharedFolder(3, 2);
        m_proc->overSharedFolder(3, 1);
        // Both requests must reach the server before the reloads are judged.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.server().requests().size(), 2, 15000);
        if (reloads)
            QTRY_COMPARE_WITH_TIMEOUT(reload.count(), 2, 15000);
        else
            QTest::qWait(300); // nothing to wait for: give the replies their time
        // With data both cancels reload (2); without data none do (0), even after the wait.
        QCOMPARE(reload.count(), 2 * reloads);
    }

    // 'outcome' names the one signal expected (open, missing, error or none). 'expected' lists
    // fields the opened map must have, where a null value means the key must be absent.
    // 'pendingAfter' is the number of opens still waiting.
    void openingASharedDocument_data()
    {
        QTest::addColumn<QVariantMap>("page");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<int>("pendingAfter");
        // The page holds a stale dbFile, which the reply's dbFile must replace, or remove when the
        // reply gives null.
        const QVariantMap page{{"id", 8}, {"projectId", 3}, {"shareType", 2}, {"fileType", 1}, {"dbFile", "old"}};
        // The reply's file, img, name, authority and dbFile are merged into the page map for the
        // matching id, while projectId is kept from the page.
        QTest::newRow("opens") << page
                               << QByteArray(R"({"code":100,"data":{"id":8,"file":"f/8","img":"i/8","name":"Shelf","authority":2,"dbFile":{"url":"d/1"}}})")
                               << "open"
                               << QVariantMap{{"file", "f/8"}, {"img", "i/8"}, {"name", "Shelf"}, {"authority", 2},
                                              {"projectId", 3}, {"dbFile", QVariantMap{{"url", "d/1"}}}}
                               << 0;
        QTest::newRow("without data file") << page
                                           << QByteArray(R"({"code":100,"data":{"id":8,"file":"f","img":"i","dbFile":null}})")
                                           << "open" << QVariantMap{{"file", "f"}, {"dbFile", QVariant()}} << 0;
        // An empty img means the shared document is gone: nonExistSharedFileSignal fires and the
        // open is dropped.
        QTest::newRow("no picture") << page << QByteArray(R"({"code":100,"data":{"id":8,"file":"f","img":""}})")
                                    << "missing" << QVariantMap() << 0;
        // A reply for another id matches no waiting open, so nothing fires and the open stays
        // pending; a reply without data does the same.
        QTest::newRow("not waiting") << page << QByteArray(R"({"code":100,"data":{"id":9,"file":"f","img":"i"}})")
                                     << "none" << QVariantMap() << 1;
        QTest::newRow("no data") << page << QByteArray(R"({"code":100})") << "none" << QVariantMap() << 1;
        // An error code, or JSON that is not an object, drops every waiting open; an unparseable
        // body leaves the open waiting.
        QTest::newRow("error drops all") << page << QByteArray(R"({"code":1070})") << "error" << QVariantMap() << 0;
        QTest::newRow("not an object drops all") << page << QByteArray("[1]") << "none" << QVariantMap() << 0;
        QTest::newRow("unreadable keeps") << page << QByteArray("<html>") << "none" << QVariantMap() << 1;
    }

    // openFile must record the open as pending before any reply. Rows that expect nothing just
    // sleep; the others wait for a signal or for the pending list to empty.
    void openingASharedDocument()
    {
        QFETCH(QVariantMap, page);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        QFETCH(QVariantMap, expected);
        QFETCH(int, pendingAfter);
        // Scripted as a Reply object so the body is served exactly as given, even when it is not
        // JSON.
        TestHttpsServer::Reply answer;
        answer.body = reply;
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/shared/data/detail.json"), {answer}));
        QSignalSpy opened(m_proc.get(), &MySharedRequestProc::openFileSignal);
        QSignalSpy missing(m_proc.get(), &MySharedRequestProc::nonExistSharedFileSignal);
        QSignalSpy errors(m_proc.get(), &MySharedRequestProc::errCodeSignal);
        m_proc->openFile(page);
        QCOMPARE(m_proc->pendingOpenCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.server().requests().size(), 1, 15000);
        if (outcome == "none" && pendingAfter == 1)
            QTest::qWait(300); // nothing to wait for: give the reply its time
        else
            QTRY_VERIFY_WITH_TIMEOUT(opened.count() + missing.count() + errors.count() > 0 ||
                                         m_proc->pendingOpenCount() == 0,
                                     15000);
        // A short extra wait lets any signal that would follow the first one arrive, so the exact
        // counts below mean something.
        QTest::qWait(20);
        QCOMPARE(opened.count(), outcome == "open" ? 1 : 0);
        QCOMPARE(missing.count(), outcome == "missing" ? 1 : 0);
        QCOMPARE(errors.count(), outcome == "error" ? 1 : 0);
        QCOMPARE(m_proc->pendingOpenCount(), pendingAfter);
        if (outcome != "open")
            return;
        // The signal's argument is a QVariant that wraps the map, hence the two unwraps.
        const QVariantMap result = opened.first().at(0).value<QVariant>().toMap();
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // A null expected value means the merge must have removed the key, not set it to null.
            if (it.value().isNull())
                QVERIFY2(!result.contains(it.key()), qPrintable(it.key()));
            else
                QCOMPARE(result.value(it.key()), it.value());
        }
    }

    // With keywords in the page, no detail request is made: openFileSignal fires synchronously
    // with the page map unchanged.
    void openingWithKeywordsOpensAtOnce()
    {
        QSignalSpy opened(m_proc.get(), &MySharedRequestProc::openFileSignal);
        const QVariantMap page{{"id", 8}, {"keywords", "abc"}};
        m_proc->openFile(page);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().at(0).value<QVariant>().toMap(), page);
        QVERIFY(m_fixture.settledRequests().isEmpty());
    }

    // Two opens wait on the same endpoint; the first error reply clears both, so the count goes
    // from 2 to 0 without a second error.
    void anErrorDropsEveryWaitingOpen()
    {
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/shared/data/detail.json"), R"({"code":1070})"));
        QSignalSpy errors(m_proc.get(), &MySharedRequestProc::errCodeSignal);
        m_proc->openFile(QVariantMap{{"id", 8}});
        m_proc->openFile(QVariantMap{{"id", 9}});
        QCOMPARE(m_proc->pendingOpenCount(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= 1, 15000);
        QCOMPARE(m_proc->pendingOpenCount(), 0);
    }

    // uploadFileShare keeps all four fields as the upload target and emits uploadFileSignal with
    // the fileType.
    void uploadTargetIsKeptAndAskedFor()
    {
        QSignalSpy asked(m_proc.get(), &MySharedRequestProc::uploadFileSignal);
        m_proc->uploadFileShare(QVariantMap{{"fileType", 2}, {"folderId", 5}, {"projectId", 3}, {"shareType", 2}});
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(0).value<QVariant>().toInt(), 2);
        const MySharedRequestProc::UploadContext context = m_proc->uploadContext();
        QCOMPARE(context.fileType, 2);
        QCOMPARE(context.folderId, 5);
        QCOMPARE(context.projectId, 3);
        QCOMPARE(context.shareType, 2);
    }

    // 'result' is the slot's return value: 0 started, -1 refused, 2 a file over its type's limit,
    // and 1 in the row with an empty file. 'uploads' is the number of requests that must follow.
    void localUploadResult_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("uploads");
        // The limits are inclusive: exactly 1048576 bytes uploads a label and 3145728 a data file,
        // while one byte more returns 2 and sends nothing.
        const qint64 mib = 1048576;
        QTest::newRow("nothing") << QStringList() << QList<qint64>() << 1 << -1 << 0;
        QTest::newRow("label at the limit") << QStringList{"a.tsr"} << QList<qint64>{mib} << 1 << 0 << 1;
        QTest::newRow("label past the limit") << QStringList{"a.tsr"} << QList<qint64>{mib + 1} << 1 << 2 << 0;
        QTest::newRow("data at the limit") << QStringList{"a.xlsx"} << QList<qint64>{3 * mib} << 2 << 0 << 1;
        QTest::newRow("data past the limit") << QStringList{"a.xlsx"} << QList<qint64>{3 * mib + 1} << 2 << 2 << 0;
        QTest::newRow("picture past the limit") << QStringList{"a.png"} << QList<qint64>{mib + 1} << 4 << 2 << 0;
        // A 10-byte file next to an empty one returns 1, and the valid file is not sent alone.
        QTest::newRow("second empty") << QStringList{"a.tsr", "b.tsr"} << QList<qint64>{10, 0} << 1 << 1 << 0;
        // fileType 5 is not handled; the slot returns -1.
        QTest::newRow("unknown type") << QStringList{"a.txt"} << QList<qint64>{10} << 5 << -1 << 0;
        // A ';' in a file name returns -1 and shows a message, the only row that expects one.
        QTest::newRow("separator") << QStringList{"a;b.tsr"} << QList<qint64>{10} << 1 << -1 << 0;
        // A negative size makes the test create a directory under that name instead of a file; the
        // slot refuses it with -1.
        QTest::newRow("refused by the service") << QStringList{"folder.tsr"} << QList<qint64>{-1} << 2 << -1 << 0;
    }

    // Files go into a folder named after the row, so rows do not share files. Whenever paths were
    // given, even for refused uploads, the IOManager must keep that folder, with a trailing slash,
    // as the last open path.
    void localUploadResult()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, sizes);
        QFETCH(int, fileType);
        QFETCH(int, result);
        QFETCH(int, uploads);
        const QString folder = m_files.path() + "/local-" + QTest::currentDataTag();
        QStringList paths;
        for (int i = 0; i < names.size(); ++i) {
            if (sizes[i] < 0) {
                QDir().mkpath(folder + "/" + names[i]);
                paths.append(folder + "/" + names[i]);
            } else {
                paths.append(CloudTestFiles::write(folder, names[i], sizes[i]));
            }
        }
        // Records the message texts shown while it exists, so only the separator row may produce
        // one.
        MessageScript script;
        QCOMPARE(m_proc->uploadLocalFileToSharedSlot(paths, fileType), result);
        if (!paths.isEmpty())
            QCOMPARE(IOManager::instance()->openFilePath(), folder + "/");
        if (uploads)
            QCOMPARE(m_fixture.waitForRequests(uploads).size(), uploads);
        QCOMPARE(m_fixture.settledRequests().size(), uploads);
        QCOMPARE(script.texts(), QString(QTest::currentDataTag()) == "separator"
                                     ? QStringList{"The file name cannot contain ';'."}
                                     : QStringList());
    }

    // The upload, its insert and their replies go by the target the upload
    // was sent with, though another "uploadFileShare" came meanwhile.
    void uploadKeepsTheTargetItWasSentWith()
    {
        // The first target is project 3, folder 5, share type 1; everything this upload triggers
        // must use it.
        m_proc->uploadFileShare(QVariantMap{{"fileType", 1}, {"folderId", 5}, {"projectId", 3}, {"shareType", 1}});
        TestHttpsServer::Reply uploaded;
        uploaded.body = R"({"code":100,"data":[{"name":"Shelf a&b.tsr","file":"f/1","img":"i/1","width":"40","height":"30","fileSize":60}]})";
        // The 300 ms delay gives the second uploadFileShare time to replace the kept target before
        // the upload reply arrives.
        uploaded.delayMs = 300;
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/upload/shared_cloud_doc_file.json"),
                                          {uploaded}));
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/shared/data/label/insert.json"),
                                          R"({"code":1089})"));
        QSignalSpy full(m_proc.get(), &MySharedRequestProc::hasReachLimitSignal);
        QSignalSpy errors(m_proc.get(), &MySharedRequestProc::errCodeSignal);
        // The file is written with '12', which the insert entry must carry as cloudDbId.
        const QString path = CloudTestFiles::write(m_files.path() + "/kept", "Shelf a&b.tsr", 60, "12");
        QCOMPARE(m_proc->uploadLocalFileToSharedSlot({path}, 1), 0);
        m_proc->uploadFileShare(QVariantMap{{"fileType", 2}, {"folderId", 6}, {"projectId", 4}, {"shareType", 2}});
        // 1089 counts as the storage limit because the upload's own target has share type 1, not
        // the later 2.
        QTRY_COMPARE_WITH_TIMEOUT(full.count(), 1, 15000);
        QCOMPARE(errors.count(), 0);
        const auto requests = m_fixture.server().requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].header("fileType"), QByteArray("1"));
        const TestHttpsServer::Request &insert = requests[1];
        QVERIFY(insert.body.startsWith("json=%5B%7B%22"));
        QCOMPARE(insert.formValue("fatherId"), QString("5"));
        QCOMPARE(insert.formValue("projectId"), QString("3"));
        const QJsonObject entry = QJsonDocument::fromJson(insert.formValue("json").toUtf8()).array()[0].toObject();
        // The entry's name drops the .tsr extension but keeps the ampersand, and width becomes the
        // number 40 although the reply sent it as a string.
        QCOMPARE(entry.value("name").toString(), QString("Shelf a&b"));
        QCOMPARE(entry.value("cloudDbId").toInt(), 12);
        QCOMPARE(entry.value("width").toInt(), 40);
    }

    // Each upload starts its own map of data-source ids.
    void dataSourceIdsDoNotOutliveTheirUpload()
    {
        const char *reply = R"({"code":100,"data":[{"name":"Shelf.tsr","file":"f","img":"i"}]})";
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/upload/shared_cloud_doc_file.json"), reply));
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/shared/data/label/insert.json"),
                                          R"({"code":100})"));
        QSignalSpy done(m_proc.get(), &MySharedRequestProc::uploadFileSuccessSignal);
        // The first file is written with '12'; the second, written in a different folder, has
        // none.
        QCOMPARE(m_proc->uploadLocalFileToSharedSlot(
                     {CloudTestFiles::write(m_files.path() + "/ids-1", "Shelf.tsr", 60, "12")}, 1),
                 0);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);
        QCOMPARE(m_proc->uploadLocalFileToSharedSlot({CloudTestFiles::write(m_files.path() + "/ids-2", "Shelf.tsr", 60)},
                                                     1),
                 0);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 15000);
        const auto requests = m_fixture.server().requests();
        QCOMPARE(requests.size(), 4);
        auto entryOf = [](const TestHttpsServer::Request &request) {
            return QJsonDocument::fromJson(request.formValue("json").toUtf8()).array()[0].toObject();
        };
        // Request 1 is the first insert and carries 12. Request 3, from the second upload, must
        // have no cloudDbId, so the first upload's id was not reused.
        QCOMPARE(entryOf(requests[1]).value("cloudDbId").toInt(), 12);
        QVERIFY(!entryOf(requests[3]).contains("cloudDbId"));
    }

    // Data files insert into db/insert with fixed fields and type 3, a label reply with an empty
    // list still inserts '[]', and pictures insert nothing.
    void uploadReplyByFileType_data()
    {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("insertPath");
        QTest::addColumn<QString>("insertJson");
        // The entry takes ext and size from the reply, strips the extension from fileName, and
        // fills the path, hash and storage fields with empty strings.
        QTest::newRow("data file")
            << 2 << QByteArray(R"({"code":100,"data":[{"ext":"xlsx","fileName":"P 标.xlsx","size":5}]})")
            << "/shared/data/db/insert.json"
            << R"([{"ext":"xlsx","filePath":"","fileName":"P 标","hashValue":"","ossFilePath":"","ossFileUrl":"","size":5,"type":3}])";
        QTest::newRow("empty data") << 1 << QByteArray(R"({"code":100,"data":[]})") << "/shared/data/label/insert.json"
                                    << "[]";
        QTest::newRow("picture") << 3 << QByteArray(R"({"code":100,"data":[{"fileName":"a.png"}]})") << QString()
                                 << QString();
    }

    // Labels upload to the doc endpoint and other types to the file endpoint. A follow-up insert
    // is awaited for up to 15 seconds; for pictures a 300 ms wait confirms none comes.
    void uploadReplyByFileType()
    {
        QFETCH(int, fileType);
        QFETCH(QByteArray, reply);
        QFETCH(QString, insertPath);
        QFETCH(QString, insertJson);
        // Indexed by fileType 1 to 3; index 0 is not used by any row.
        const char *names[] = {"", "a.tsr", "a.xlsx", "a.png"};
        QVERIFY(m_fixture.server().script(
            "POST",
            CloudFixture::apiPath(fileType == 1 ? "/upload/shared_cloud_doc_file.json" : "/upload/shared_cloud_file.json"),
            reply));
        const QString path = CloudTestFiles::write(m_files.path() + "/bytype", names[fileType], 10);
        QCOMPARE(m_proc->uploadLocalFileToSharedSlot({path}, fileType), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.server().requests().size(), 1, 15000);
        const auto requests = m_fixture.waitForRequests(insertPath.isEmpty() ? 1 : 2, insertPath.isEmpty() ? 300 : 15000);
        QCOMPARE(m_fixture.settledRequests().size(), insertPath.isEmpty() ? 1 : 2);
        if (insertPath.isEmpty())
            return;
        QCOMPARE(requests[1].path, CloudFixture::apiPath(insertPath));
        // Compared as parsed JSON, so key order and whitespace do not matter.
        QCOMPARE(QJsonDocument::fromJson(requests[1].formValue("json").toUtf8()),
                 QJsonDocument::fromJson(insertJson.toUtf8()));
    }

    // As with uploads, the copy keeps the target set before it: fatherId 5 and project 3 are sent
    // although a new target arrives during the reply's 300 ms delay.
    void copyFromMyCloud()
    {
        m_proc->uploadFileShare(QVariantMap{{"fileType", 1}, {"folderId", 5}, {"projectId", 3}, {"shareType", 1}});
        TestHttpsServer::Reply copied;
        copied.body = R"({"code":100})";
        copied.delayMs = 300;
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/shared/data/copy.json"), {copied}));
        QSignalSpy done(m_proc.get(), &MySharedRequestProc::uploadFileSuccessSignal);
        QSignalSpy space(m_proc.get(), &MySharedRequestProc::updateCloudSpaceSignal);
        m_proc->uploadFileFromMyCloudSlot({cloudEntry("4", 1), cloudEntry("7", 2)});
        m_proc->uploadFileShare(QVariantMap{{"fileType", 2}, {"folderId", 6}, {"projectId", 4}, {"shareType", 2}});
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);
        // A successful copy also refreshes the cloud space, once.
        QCOMPARE(space.count(), 1);
        const auto requests = m_fixture.server().requests();
        QCOMPARE(requests.size(), 1);
        // Compared byte for byte: both ids are in the encoded json field, followed by the
        // fileType, fatherId and projectId fields.
        QCOMPARE(requests[0].body, QByteArray("json=%5B%7B%22id%22%3A4%2C%22type%22%3A1%7D%2C%7B%22id%22%3A7%2C%22type%22%3A1%7D%5D"
                                              "&fileType=2&fatherId=5&projectId=3"));
    }

    // The dialog that asked is gone by the time the copy fails: the failure
    // is said all the same.
    void aCopyFromMyCloudWithoutAnAnswerIsSaid_data()
    {
        QTest::addColumn<TestHttpsServer::Reply>("reply");
        // A dropped connection and an HTML error page both count as no usable answer.
        QTest::newRow("connection dropped") << TestHttpsServer::Reply::dropped();
        QTest::newRow("html page") << TestHttpsServer::Reply::of("<html>Bad gateway</html>", 502);
    }
    // The recorder exists before the copy, so the failure message shown after the reply is caught;
    // the success signal must not fire.
    void aCopyFromMyCloudWithoutAnAnswerIsSaid()
    {
        QFETCH(TestHttpsServer::Reply, reply);
        MessageScript answers;
        m_proc->uploadFileShare(QVariantMap{{"fileType", 1}, {"folderId", 5}, {"projectId", 3}, {"shareType", 1}});
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/shared/data/copy.json"), {reply}));
        QSignalSpy done(m_proc.get(), &MySharedRequestProc::uploadFileSuccessSignal);
        m_proc->uploadFileFromMyCloudSlot({cloudEntry("4", 1)});
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts(), QStringList{"The files could not be copied to the shared folder."},
                                  15000);
        QCOMPARE(done.count(), 0);
    }

    // A list containing a directory entry (kind 0) is refused with its own log line, and so is an
    // empty list; neither sends a request.
    void copyWithAFolderSendsNothing()
    {
        m_proc->uploadFileFromMyCloudSlot({cloudEntry("4", 1), cloudEntry("5", 0), cloudEntry("7", 2)});
        m_proc->uploadFileFromMyCloudSlot({});
        QVERIFY(m_fixture.settledRequests().isEmpty());
        const QString log = CloudFixture::programLog();
        QVERIFY(log.contains("MySharedRequestProc::uploadFileFromMyCloudSlot|upload directory."));
        QVERIFY(log.contains("MySharedRequestProc::uploadFileFromMyCloudSlot|fileDataList.isEmpty()"));
    }

    // Runs last in declaration order and reads everything logged so far. It depends on earlier
    // tests having made the proc write log lines, and checks that neither the token nor the
    // machine code appears in them.
    void logHoldsNeitherTokenNorMachineCode()
    {
        const QString log = CloudFixture::programLog();
        QVERIFY(log.contains("MySharedRequestProc::"));
        QVERIFY(!log.contains(CloudFixture::Token));
        QVERIFY(!log.contains(CloudFixture::MachineCode));
    }

private:
    // One fixture shared by all tests; init() resets it rather than replacing it.
    CloudFixture &m_fixture = CloudFixture::shared();
    // One temporary directory for the whole class; each test writes into its own subfolder so
    // files do not collide.
    QTemporaryDir m_files;
    // Rebuilt in init() and destroyed in cleanup(), so every test function and data row starts
    // with a fresh proc.
    std::unique_ptr<MySharedRequestProc> m_proc;
};

TESSRA_TEST(MySharedRequestTest)
#include "MySharedRequestTest.moc"
