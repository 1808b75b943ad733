/*
 * Drives MyCloudRequestProc against the shared HTTPS test fixture and checks what each operation
 * sends, which signal its reply reaches, and how uploads and downloads behave on disk.
 * initTestCase prepares the fixture and a temporary folder once. init resets the fixture and
 * builds a fresh processor for every test, wiring its local-file question to m_localFiles so
 * uploads pick files without a dialog. Data-driven tests reach the five request operations through
 * a name table, so one test body serves many rows. MessageScript is created before each call that
 * may raise a box, and its counts and texts are checked afterwards.
 */
#include "CloudFixture.h"
#include "CloudTestFiles.h"
#include "FileView.h"
#include "MessageScript.h"
#include "MyCloudRequestProc.h"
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

using Operation = std::function<void(MyCloudRequestProc &, const QString &)>;

// Lets a data row name its operation as text. A std::function built from a member pointer is
// called as op(proc, argument). A misspelt name makes QMap::value return an empty std::function,
// whose call throws std::bad_function_call.
const QMap<QString, Operation> &operations()
{
    // A function-local static is built once, on the first call, and reused by every row after
    // that.
    static const QMap<QString, Operation> table{
        {"list", &MyCloudRequestProc::getCloudData},
        {"create", &MyCloudRequestProc::createNewFolder},
        {"rename", &MyCloudRequestProc::renameFolderOrFile},
        {"delete", &MyCloudRequestProc::deleteFolderOrFile},
        {"paste", &MyCloudRequestProc::pasteFolderOrFile},
    };
    return table;
}

// An invalid text or a JSON object yields an empty array rather than an error, so size checks on
// the result catch a malformed payload.
QJsonArray parsedArray(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// The & and the non-ASCII character force escaping. The encoded twin is the exact text the request
// body must carry, and the decoded check on the json field ties the two together.
const char *const DeleteData = R"([{"id":1,"name":"a&b 标"}])";
const char *const DeleteDataEncoded = "%5B%7B%22id%22%3A1%2C%22name%22%3A%22a%26b%20%E6%A0%87%22%7D%5D";
// The smallest selection payload. Its encoded twin is what every paste and data-file delete row
// expects after "json=".
const char *const PasteData = R"([{"id":1}])";
const char *const PasteDataEncoded = "%5B%7B%22id%22%3A1%7D%5D";

// Compact output keeps arguments on one line. Fields such as deleteData hold JSON as a string, so
// they arrive escaped inside the outer object.
QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Entries are pasted in unparsed, so they must already be a valid JSON array. The wrapper always
// reports code 100.
QString uploadReply(const char *entries)
{
    return QStringLiteral(R"({"code": 100, "data": %1})").arg(QString::fromUtf8(entries));
}

} // namespace

// The user's own cloud against the HTTPS test server: what each operation
// sends, how replies come back, uploads with their registration, downloads.
class MyCloudRequestTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the class. Any test needs the fixture's server running and a usable temporary
    // folder.
    void initTestCase()
    {
        QVERIFY(m_fixture.setUp());
        QVERIFY(m_files.isValid());
    }

    // Runs before every test and every data row, so no processor status or scripted reply carries
    // over from the previous one.
    void init()
    {
        QVERIFY(m_fixture.reset());
        // A new processor per test keeps state such as Copying or a parked upload from leaking
        // between tests.
        m_proc = std::make_unique<MyCloudRequestProc>();
        m_localFiles.clear();
        m_fileQuestions = 0;
        m_directoryQuestions = 0;
        // The signal returns a value. With this direct connection the emitter receives the
        // lambda's result. Using m_proc as the context ties the connection to the processor's
        // lifetime.
        connect(m_proc.get(), &MyCloudRequestProc::getLocalFilesSignal, m_proc.get(), [this](QString, QString) {
            // Counts how often an upload asked for local files. Tests use this to tell an upload
            // that was refused early from one that went on to pick files.
            ++m_fileQuestions;
            return m_localFiles;
        });
    }

    // Destroys the processor after each test, taking its connections with it before the next init
    // builds another.
    void cleanup() { m_proc.reset(); }

    // Each row gives an operation with its JSON argument and the scripted box answers. It then
    // gives the method, API path and exact body expected, plus some form fields checked once
    // decoded.
    void operationSendsItsBody_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVariantMap>("decoded");
        const QList<int> none;
        // The argument's folderType becomes the form's type. Argument {folderType 1, fatherId 7,
        // sequence 2} must yield exactly type=1&fatherId=7&sequence=2.
        QTest::newRow("list") << "list" << R"({"folderType":1,"fatherId":7,"sequence":2})" << none << "POST"
                              << "/folder/list.json" << QByteArray("type=1&fatherId=7&sequence=2")
                              << QVariantMap{{"type", "1"}, {"fatherId", "7"}, {"sequence", "2"}};
        // A missing fatherId is sent as 0. searchKey travels as keyWords, with the space as %20
        // (not +) and & as %26, so the value cannot split the form.
        QTest::newRow("list searching") << "list" << R"({"folderType":2,"sequence":1,"searchKey":"a b&c"})" << none
                                        << "POST" << "/folder/list.json"
                                        << QByteArray("type=2&fatherId=0&sequence=1&keyWords=a%20b%26c")
                                        << QVariantMap{{"keyWords", "a b&c"}, {"sequence", "1"}};
        // An argument that is not JSON still sends a list request, with type, fatherId and
        // sequence all 0.
        QTest::newRow("not json") << "list" << "{oops" << none << "POST" << "/folder/list.json"
                                  << QByteArray("type=0&fatherId=0&sequence=0") << QVariantMap{{"type", "0"}};
        // Every form-significant character (&, +, %, =) is percent-encoded, as are the space and
        // the UTF-8 bytes of the label name.
        QTest::newRow("create") << "create" << R"({"folderType":1,"fatherId":3,"newFolderName":"&+%= 标签"})" << none
                                << "POST" << "/folder/insert.json"
                                << QByteArray("type=1&fatherId=3&folderName=%26%2B%25%3D%20%E6%A0%87%E7%AD%BE")
                                << QVariantMap{{"folderName", "&+%= 标签"}, {"fatherId", "3"}};
        // The rename target depends on the pair of folderType and fileType. A label (fileType 1)
        // goes to the label update with only id and name. fileType 0 goes to the folder update,
        // which adds type.
        QTest::newRow("rename label") << "rename" << R"({"id":"5","newName":"Shelf a&b","fileType":1,"folderType":1})"
                                      << none << "PUT" << "/file/label/update.json"
                                      << QByteArray("id=5&name=Shelf%20a%26b")
                                      << QVariantMap{{"id", "5"}, {"name", "Shelf a&b"}};
        QTest::newRow("rename label folder")
            << "rename" << R"({"id":"5","newName":"Shelf a&b","fileType":0,"folderType":1})" << none << "PUT"
            << "/folder/update.json" << QByteArray("type=1&id=5&folderName=Shelf%20a%26b")
            << QVariantMap{{"folderName", "Shelf a&b"}};
        // The id is escaped like any other value, and folder type 4 still uses the folder update.
        QTest::newRow("rename background folder")
            << "rename" << R"({"id":"a&1","newName":"B","fileType":0,"folderType":4})" << none << "PUT"
            << "/folder/update.json" << QByteArray("type=4&id=a%261&folderName=B") << QVariantMap{{"id", "a&1"}};
        // With folder types 2 and 3 a file rename goes to the cloud file update, carrying fileType
        // and fileName instead of name.
        QTest::newRow("rename data file")
            << "rename" << R"({"id":"5","newName":"标","fileType":2,"folderType":2})" << none << "PUT"
            << "/cloud/file/update.json" << QByteArray("fileType=2&id=5&fileName=%E6%A0%87")
            << QVariantMap{{"fileName", "标"}, {"fileType", "2"}};
        QTest::newRow("rename picture")
            << "rename" << R"({"id":"5","newName":"p","fileType":3,"folderType":3})" << none << "PUT"
            << "/cloud/file/update.json" << QByteArray("fileType=3&id=5&fileName=p") << QVariantMap{{"fileName", "p"}};
        // A delete is preceded by one question. The scripted answer 1 lets it proceed. The
        // selection is carried whole in json, encoded once, with type=0.
        QTest::newRow("delete labels")
            << "delete"
            << jsonText({{"folderType", 1}, {"deleteData", QString::fromUtf8(DeleteData)}})
            << QList<int>{1} << "POST" << "/file/label/delete.json"
            << QByteArray("json=") + DeleteDataEncoded + "&type=0"
            << QVariantMap{{"json", QString::fromUtf8(DeleteData)}, {"type", "0"}};
        // Deleting data files switches to the cloud file endpoint and appends the folder type as
        // fileType.
        QTest::newRow("delete data files")
            << "delete" << jsonText({{"folderType", 2}, {"deleteData", PasteData}}) << QList<int>{1} << "POST"
            << "/cloud/file/delete.json" << QByteArray("json=") + PasteDataEncoded + "&type=0&fileType=2"
            << QVariantMap{{"json", QString::fromUtf8(PasteData)}, {"fileType", "2"}};
        // cutOrCopy 1 and 2 are moves, sent by PUT to a move endpoint. cutOrCopy 0 is a copy, sent
        // by POST. fatherId reaches the server as folderId.
        QTest::newRow("move labels")
            << "paste" << jsonText({{"folderType", 1}, {"fatherId", 9}, {"pasteData", PasteData}, {"cutOrCopy", 1}}) << none
            << "PUT" << "/file/label/move.json" << QByteArray("json=") + PasteDataEncoded + "&folderId=9"
            << QVariantMap{{"json", QString::fromUtf8(PasteData)}, {"folderId", "9"}};
        QTest::newRow("move pictures")
            << "paste" << jsonText({{"folderType", 3}, {"fatherId", 9}, {"pasteData", PasteData}, {"cutOrCopy", 2}}) << none
            << "PUT" << "/cloud/file/move.json" << QByteArray("json=") + PasteDataEncoded + "&folderId=9&fileType=3"
            << QVariantMap{{"fileType", "3"}};
        QTest::newRow("copy labels")
            << "paste" << jsonText({{"folderType", 1}, {"fatherId", 9}, {"pasteData", PasteData}, {"cutOrCopy", 0}}) << none
            << "POST" << "/file/label/copy.json" << QByteArray("json=") + PasteDataEncoded + "&folderId=9"
            << QVariantMap{{"json", QString::fromUtf8(PasteData)}};
        QTest::newRow("copy data files")
            << "paste" << jsonText({{"folderType", 2}, {"fatherId", 9}, {"pasteData", PasteData}, {"cutOrCopy", 0}}) << none
            << "POST" << "/cloud/file/copy.json" << QByteArray("json=") + PasteDataEncoded + "&folderId=9&fileType=2"
            << QVariantMap{{"fileType", "2"}};
    }

    // Runs one row: it calls the named operation, waits for a single request, and matches it field
    // by field against the row.
    void operationSendsItsBody()
    {
        QFETCH(QString, operation);
        QFETCH(QString, argument);
        QFETCH(QList<int>, answers);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QVariantMap, decoded);
        // Created before the call, because the delete question is shown while the operation runs.
        MessageScript script(answers);
        operations().value(operation)(*m_proc, argument);
        // Waits for one request, then checks the count separately, so a row that sends two
        // requests also fails.
        const auto requests = m_fixture.waitForRequests(1);
        QCOMPARE(requests.size(), 1);
        const TestHttpsServer::Request &sent = requests.first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.path, CloudFixture::apiPath(path));
        QCOMPARE(sent.body, body);
        // Comparing with a one-element list also fails when a key was sent more than once.
        for (auto it = decoded.begin(); it != decoded.end(); ++it)
            QCOMPARE(sent.form.value(it.key()), QStringList{it.value().toString()});
        // Every operation must carry the fixture's token in the accessToken header.
        QCOMPARE(sent.header("accessToken"), QByteArray(CloudFixture::Token));
        // Confirms that exactly the scripted number of boxes appeared: none for most rows, one for
        // deletes.
        QCOMPARE(script.shown(), answers.size());
    }

    // Rows where the processor must not reach the server. Answer 2 cancels the delete question and
    // 0 closes it. An empty selection, a missing session, a folder type outside 1 to 4 and a
    // missing id all stop the call, and some of them write a log line.
    void operationSendsNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("session");
        QTest::addColumn<QString>("logged");
        // A well-formed delete, so that only the row's answer or session decides whether anything
        // is sent.
        const QString deletion = jsonText({{"folderType", 1}, {"deleteData", PasteData}});
        QTest::newRow("delete cancelled") << "delete" << deletion << QList<int>{2} << true << QString();
        QTest::newRow("delete box closed") << "delete" << deletion << QList<int>{0} << true << QString();
        QTest::newRow("delete nothing") << "delete" << R"({"folderType":1})" << QList<int>{1} << true << QString();
        QTest::newRow("delete without session") << "delete" << deletion << QList<int>{1} << false << QString();
        QTest::newRow("rename outside the types")
            << "rename" << R"({"id":"5","newName":"n","fileType":0,"folderType":5})" << QList<int>() << true
            << "MyCloudRequestProc::renameFolderOrFile|No rename for folder type 5";
        QTest::newRow("rename without id")
            << "rename" << R"({"newName":"n","folderType":1})" << QList<int>() << false
            << "MyCloudRequestProc::renameFolderOrFile|id.isEmpty() || newName.isEmpty()";
        QTest::newRow("paste nothing") << "paste" << R"({"folderType":1,"cutOrCopy":1})" << QList<int>() << true
                                       << QString();
        QTest::newRow("list without session") << "list" << R"({"folderType":1})" << QList<int>() << false << QString();
    }

    // The same driver as above, but it expects silence from the server and, where given, a log
    // line.
    void operationSendsNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, argument);
        QFETCH(QList<int>, answers);
        QFETCH(bool, session);
        QFETCH(QString, logged);
        // Signs in again with the token but no second value. Per the comment on
        // nothingLeavesWithoutMachineCode, this removes the machine code.
        if (!session)
            CloudFixture::signIn(CloudFixture::Token, QString());
        MessageScript script(answers);
        operations().value(operation)(*m_proc, argument);
        // settledRequests holds only the requests the server finished handling, so an empty list
        // means nothing got through.
        QVERIFY(m_fixture.settledRequests().isEmpty());
        QCOMPARE(script.shown(), answers.size());
        // An empty expected log text means the row does not check the log.
        if (!logged.isEmpty())
            QVERIFY(CloudFixture::programLog().contains(logged));
    }

    // Without a machine code no operation leaves the program, and none says so.
    void nothingLeavesWithoutMachineCode()
    {
        // With the machine code gone, every call below must stop before the network.
        CloudFixture::signIn(CloudFixture::Token, QString());
        // A real 10-byte file, so the upload has something to send and only the missing machine
        // code can hold it back.
        m_localFiles = QStringList{CloudTestFiles::write(m_files.path() + "/nosession", "a.tsr", 10)};
        // The log so far is kept, so only lines written by these calls are inspected at the end.
        const QString before = CloudFixture::programLog();
        // Answers the delete question with 1 (confirm), so the delete is not stopped by the box.
        MessageScript script({1});
        m_proc->getCloudData(R"({"folderType":1})");
        m_proc->createNewFolder(R"({"folderType":1,"newFolderName":"n"})");
        m_proc->renameFolderOrFile(R"({"id":"5","newName":"n","fileType":1,"folderType":1})");
        m_proc->deleteFolderOrFile(jsonText({{"folderType", 1}, {"deleteData", PasteData}}));
        m_proc->pasteFolderOrFile(jsonText({{"folderType", 1}, {"pasteData", PasteData}, {"cutOrCopy", 0}}));
        m_proc->uploadFile(R"({"folderType":1,"fatherId":7})");
        // Sends an empty list straight to registration, which must also stay home without a
        // machine code.
        m_proc->sendUploadFilesData("[]", QString());
        QVERIFY(m_fixture.settledRequests().isEmpty());
        QCOMPARE(script.shown(), 1); // the delete question comes first
        // None of the refused calls may leave the processor in a busy status.
        QCOMPARE(m_proc->getStatus(), int(FileView::Idle));
        // mid(before.size()) looks only at text added during this test.
        QVERIFY(!CloudFixture::programLog().mid(before.size()).contains("MyCloudRequestProc"));
    }

    // The code field inside the JSON decides the outcome, not the HTTP status. A 500 carrying code
    // 100 still counts as success. A code such as 1063 goes to errCodeSignal. A body that is not
    // JSON reaches neither signal and is only logged.
    void replyReachesItsSignal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("errorCode");
        QTest::newRow("100 without data") << 200 << QByteArray(R"({"code":100})") << true << 0;
        QTest::newRow("500 with 100") << 500 << QByteArray(R"({"code":100,"data":[]})") << true << 0;
        QTest::newRow("1063") << 200 << QByteArray(R"({"code":1063})") << false << 1063;
        QTest::newRow("html") << 502 << QByteArray("<html>Bad gateway</html>") << false << 0;
    }

    void replyReachesItsSignal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, success);
        QFETCH(int, errorCode);
        // Gives the create endpoint this row's body and HTTP status in place of its usual reply.
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/folder/insert.json"), reply, status));
        QSignalSpy results(m_proc.get(), &MyCloudRequestProc::myCloudResponseDataSignal);
        QSignalSpy errors(m_proc.get(), &MyCloudRequestProc::errCodeSignal);
        m_proc->createNewFolder(R"({"folderType":1,"newFolderName":"n"})");
        if (success) {
            // Replies arrive asynchronously, so the check polls for up to 15 seconds.
            QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 15000);
            QCOMPARE(results.first().at(0).toInt(), int(MyCloudRequestProc::CreateFolderKind));
            // The reply text is handed on untouched, so its bytes must equal what the server sent.
            QCOMPARE(results.first().at(1).value<QVariant>().toString().toUtf8(), reply);
        } else if (errorCode) {
            QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 15000);
            QCOMPARE(errors.first().at(0).toInt(), errorCode);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(
                CloudFixture::programLog().contains("MyCloudRequestProc::responseProc|to json document fail."), 15000);
        }
        // These final counts make sure the path not taken fired no signal at all.
        QCOMPARE(results.count(), success ? 1 : 0);
        QCOMPARE(errors.count(), errorCode ? 1 : 0);
    }

    // A copy keeps pastes and uploads waiting for its reply; a move does not.
    void copyBlocksPasteAndUploadTillItsReply()
    {
        // A 400 ms delay keeps the copy in flight while the next calls are made.
        TestHttpsServer::Reply slow;
        slow.body = R"({"code":100})";
        slow.delayMs = 400;
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/file/label/copy.json"), {slow}));
        QSignalSpy updated(m_proc.get(), &MyCloudRequestProc::updateMyCloudDataSignal);
        const QString copy = jsonText({{"folderType", 1}, {"fatherId", 9}, {"pasteData", PasteData}, {"cutOrCopy", 0}});
        const QString move = jsonText({{"folderType", 1}, {"fatherId", 9}, {"pasteData", "[{\"id\":2}]"}, {"cutOrCopy", 1}});
        m_proc->pasteFolderOrFile(copy);
        // The status becomes Copying as soon as the copy is sent, before any reply.
        QCOMPARE(m_proc->getStatus(), int(FileView::Copying));
        // This move and the upload below are refused while the copy runs. A zero count of file
        // questions shows the upload stopped before it asked for files.
        m_proc->pasteFolderOrFile(move);
        m_proc->uploadFile(R"({"folderType":1,"fatherId":9})");
        QCOMPARE(m_fileQuestions, 0);
        // The copy's reply raises updateMyCloudDataSignal and returns the status to Idle.
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 15000);
        QCOMPARE(m_proc->getStatus(), int(FileView::Idle));
        // Two moves sent back to back both go out, because a move does not hold the processor
        // busy.
        m_proc->pasteFolderOrFile(move);
        m_proc->pasteFolderOrFile(move);
        // Three requests in all: the copy and the two later moves. The refused move never reached
        // the server.
        const auto requests = m_fixture.waitForRequests(3);
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].pathOnly(), CloudFixture::apiPath("/file/label/copy.json"));
        QCOMPARE(requests[1].method, QString("PUT"));
        QCOMPARE(requests[2].method, QString("PUT"));
        // The refusal leaves a log line stating the status at that moment.
        QVERIFY(CloudFixture::programLog().contains(
            "FileView::Uploading == status || FileView::Copying == status, status = 2"));
    }

    // For each folder type there are three rows: an empty file is refused, a file of exactly the
    // limit is sent to that type's upload path, and one byte more is refused. Type 2 allows 3 MiB,
    // so 3145728 bytes go out and 3145729 do not. Each other type allows 1 MiB.
    void uploadChecksEachFile_data()
    {
        QTest::addColumn<int>("folderType");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("kindCode");
        // 1024 × 1024 bytes.
        const qint64 mib = 1048576;
        struct Type
        {
            int folderType;
            const char *name;
            qint64 limit;
            const char *path;
            const char *kindCode;
        };
        // Labels go to their own upload path with an empty fileType header. The other types share
        // the cloud upload path and differ only by that header.
        const Type types[] = {{1, "label.tsr", mib, "/upload/upload_file.json", ""},
                              {2, "prices.xlsx", 3 * mib, "/upload/cloud_file.json", "21"},
                              {3, "photo.png", mib, "/upload/cloud_file.json", "22"},
                              {4, "back.jpg", mib, "/upload/cloud_file.json", "23"}};
        for (const Type &type : types) {
            const QByteArray row = QByteArray::number(type.folderType);
            // Row names are built from the folder type, for example "2 past the limit".
            QTest::newRow(row + " empty") << type.folderType << qint64(0) << "Cannot upload empty file." << QString()
                                          << QByteArray();
            QTest::newRow(row + " at the limit") << type.folderType << type.limit << QString() << type.path
                                                 << QByteArray(type.kindCode);
            QTest::newRow(row + " past the limit")
                << type.folderType << type.limit + 1 << "The file is too large." << QString() << QByteArray();
        }
    }

    void uploadChecksEachFile()
    {
        QFETCH(int, folderType);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        QFETCH(QString, path);
        QFETCH(QByteArray, kindCode);
        // Indexed by folderType. Slot 0 is unused because types start at 1.
        const char *const names[] = {"", "label.tsr", "prices.xlsx", "photo.png", "back.jpg"};
        // Writes a file of exactly `size` bytes. The local-file lambda in init hands it to the
        // upload.
        m_localFiles = QStringList{CloudTestFiles::write(m_files.path() + "/sizes", names[folderType], size)};
        MessageScript script;
        m_proc->uploadFile(QString(R"({"folderType":%1,"fatherId":7})").arg(folderType));
        // Every upload asks for local files exactly once, whether or not it goes on to send them.
        QCOMPARE(m_fileQuestions, 1);
        // A refused size shows exactly one message and sends nothing.
        if (!message.isEmpty()) {
            QCOMPARE(script.texts(), QStringList{message});
            QVERIFY(m_fixture.settledRequests().isEmpty());
            return;
        }
        const auto requests = m_fixture.waitForRequests(1);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().path, CloudFixture::apiPath(path));
        QCOMPARE(requests.first().header("fileType"), kindCode);
        // The multipart body must name the file by its on-disk name.
        QVERIFY(requests.first().body.contains("filename=\"" + QByteArray(names[folderType]) + "\""));
        QVERIFY(script.texts().isEmpty());
    }

    // Several files are checked before any is sent. One bad file stops the whole upload, so the
    // good files before it stay local too.
    void uploadOfSeveralStopsAtTheFirstBadFile_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<QString>("message");
        QTest::newRow("second empty") << QStringList{"a.tsr", "b.tsr", "c.tsr"} << QList<qint64>{10, 0, 10}
                                      << "Cannot upload empty file.";
        // A ';' in a file name is refused.
        QTest::newRow("separator in a name") << QStringList{"a.tsr", "a;b.tsr"} << QList<qint64>{10, 10}
                                             << "The file name cannot contain ';'.";
    }

    void uploadOfSeveralStopsAtTheFirstBadFile()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, sizes);
        QFETCH(QString, message);
        for (int i = 0; i < names.size(); ++i)
            m_localFiles.append(CloudTestFiles::write(m_files.path() + "/several", names[i], sizes[i]));
        MessageScript script;
        m_proc->uploadFile(R"({"folderType":1,"fatherId":7})");
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(script.kinds(), QList<int>{0});
        QVERIFY(m_fixture.settledRequests().isEmpty());
        // A refused upload leaves the status Idle, not Uploading.
        QCOMPARE(m_proc->getStatus(), int(FileView::Idle));
    }

    // The registration carries the names raw inside a payload encoded once,
    // and the document's data-source id.
    void uploadRegistersItsFiles()
    {
        // The fourth argument of the first write is the data-source id the registration must send
        // as cloudDbId. The second file has none.
        m_localFiles = QStringList{CloudTestFiles::write(m_files.path() + "/reg", "Shelf a&b.tsr", 200, "12"),
                        CloudTestFiles::write(m_files.path() + "/reg", "Plain.tsr", 100)};
        // The first entry gives width and height as strings. The second gives width as a number
        // and no height.
        const char *entries = R"([{"name":"Shelf a&b.tsr","file":"f/1","img":"i/1","width":"40","height":"30","fileSize":200},{"name":"Plain.tsr","file":"f/2","img":"i/2","width":12,"fileSize":100}])";
        const QByteArray reply = uploadReply(entries).toUtf8();
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/upload/upload_file.json"), reply));
        // The registration reply reports total 50 and count 49, which must surface as
        // willReachLimitSignal(50, 49).
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/file/label/inserts.json"),
                                          R"({"code":100,"data":{"space":{"total":50,"count":49}}})"));
        QSignalSpy limits(m_proc.get(), &MyCloudRequestProc::willReachLimitSignal);
        QSignalSpy updated(m_proc.get(), &MyCloudRequestProc::updateMyCloudDataSignal);
        m_proc->uploadFile(R"({"folderType":1,"fatherId":7})");
        // The status turns Uploading before any reply arrives.
        QCOMPARE(m_proc->getStatus(), int(FileView::Uploading));
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 15000);
        QCOMPARE(limits.count(), 1);
        QCOMPARE(limits.first(), (QList<QVariant>{50, 49}));
        // Exactly two requests: the upload, then the registration.
        const auto requests = m_fixture.server().requests();
        QCOMPARE(requests.size(), 2);
        const TestHttpsServer::Request &registration = requests[1];
        // The payload is percent-encoded once. Encoding it twice would turn each % into %25, and
        // this prefix would no longer match.
        QVERIFY(registration.body.startsWith("json=%5B%7B%22"));
        QCOMPARE(registration.formValue("type"), QString("3"));
        QCOMPARE(registration.formValue("folderId"), QString("7"));
        const QJsonArray payload = parsedArray(registration.formValue("json"));
        QCOMPARE(payload.size(), 2);
        const QJsonObject first = payload[0].toObject();
        // The extension is dropped from the registered name, while the & stays raw inside the
        // decoded payload.
        QCOMPARE(first.value("name").toString(), QString("Shelf a&b"));
        QCOMPARE(first.value("cloudDbId").toInt(), 12);
        QCOMPARE(first.value("width").toInt(), 40);
        QCOMPARE(first.value("height").toInt(), 30);
        QCOMPARE(first.value("fileSize").toInt(), 200);
        QCOMPARE(first.value("type").toInt(), 3);
        QCOMPARE(first.value("file").toString(), QString("f/1"));
        const QJsonObject second = payload[1].toObject();
        // An entry whose file had no data-source id carries no cloudDbId key at all.
        QVERIFY(!second.contains("cloudDbId"));
        QCOMPARE(second.value("width").toInt(), 0);
        QCOMPARE(m_proc->getStatus(), int(FileView::Idle));
        // After a finished upload no parked upload remains; -1 is the empty marker.
        QCOMPARE(m_proc->getParkedUpload().folderType, -1);
    }

    // A data file goes through the cloud upload and the cloud registration. It registers with its
    // kind as fileType and the target folder as folderId.
    void otherFilesRegisterWithTheirKind()
    {
        m_localFiles = QStringList{CloudTestFiles::write(m_files.path() + "/reg", "Prices.xlsx", 300)};
        const char *entries = R"([{"ext":"xlsx","fileName":"Prices 标.xlsx","ossFilePath":"o/1","filePath":"p/1","ossFileUrl":"https://x/1","hashValue":"h1","size":300}])";
        const QByteArray reply = uploadReply(entries).toUtf8();
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/upload/cloud_file.json"), reply));
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/cloud/file/inserts.json"), R"({"code":100})"));
        QSignalSpy updated(m_proc.get(), &MyCloudRequestProc::updateMyCloudDataSignal);
        QSignalSpy limits(m_proc.get(), &MyCloudRequestProc::willReachLimitSignal);
        m_proc->uploadFile(R"({"folderType":2,"fatherId":8})");
        QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 15000);
        // This reply carries no space object, so no limit signal is expected.
        QCOMPARE(limits.count(), 0);
        // value(1) yields a default Request when the second request is missing, so the checks
        // below fail instead of reading past the list.
        const TestHttpsServer::Request registration = m_fixture.server().requests().value(1);
        QCOMPARE(registration.formValue("fileType"), QString("2"));
        QCOMPARE(registration.formValue("folderId"), QString("8"));
        const QJsonObject entry = parsedArray(registration.formValue("json"))[0].toObject();
        // The extension is stripped and the non-ASCII part of the name is kept.
        QCOMPARE(entry.value("fileName").toString(), QString("Prices 标"));
        QCOMPARE(entry.value("ossFileUrl").toString(), QString("https://x/1"));
        // JSON numbers are doubles, so the size is compared as 300.0.
        QCOMPARE(entry.value("size").toDouble(), 300.0);
        QCOMPARE(entry.value("type").toInt(), 3);
    }

    // A name that exists asks once; the answer travels as the event of one
    // resend, whose own 1064 is only logged.
    void existingNameAsksOnce_data()
    {
        // The answer to the existing-name question maps to event: 1 (confirm) sends "1", 2
        // (cancel) sends "2", and a closed box (0) sends "3".
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("event");
        QTest::newRow("confirm") << 1 << "1";
        QTest::newRow("cancel") << 2 << "2";
        QTest::newRow("closed") << 0 << "3";
    }

    // Both registrations get 1064. The first triggers the question, and the resend repeats the
    // same json with the answer as event.
    void existingNameAsksOnce()
    {
        QFETCH(int, answer);
        QFETCH(QString, event);
        m_localFiles = QStringList{CloudTestFiles::write(m_files.path() + "/reg", "Shelf.tsr", 100)};
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/upload/upload_file.json"),
                                          uploadReply(R"([{"name":"Shelf.tsr","file":"f"}])").toUtf8()));
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/file/label/inserts.json"),
                                          R"({"code":1064})"));
        MessageScript script({answer});
        // Counts the matching log lines before the call, so an older line cannot end the wait.
        const int logged = CloudFixture::programLog().count("uploadFileData Empty.");
        m_proc->uploadFile(R"({"folderType":1,"fatherId":7})");
        QTRY_VERIFY_WITH_TIMEOUT(CloudFixture::programLog().count("uploadFileData Empty.") > logged, 15000);
        const auto requests = m_fixture.server().requests();
        QCOMPARE(requests.size(), 3);
        // The first registration carries no event. Only the resend does.
        QVERIFY(!requests[1].form.contains("event"));
        QCOMPARE(requests[2].formValue("event"), event);
        QCOMPARE(requests[2].formValue("json"), requests[1].formValue("json"));
        QCOMPARE(script.texts(), QStringList{"The file name already exists.Is it covered?"});
        // The single box is asked with kind 3, and no second box follows the resend's own 1064.
        QCOMPARE(script.kinds(), QList<int>{3});
    }

    // 1061 means storage is full and goes to hasReachLimitSignal. Any other code reaches
    // errCodeSignal.
    void registrationCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("limit");
        QTest::newRow("storage full") << 1061 << true;
        QTest::newRow("other") << 1070 << false;
    }

    void registrationCodes()
    {
        QFETCH(int, code);
        QFETCH(bool, limit);
        m_localFiles = QStringList{CloudTestFiles::write(m_files.path() + "/reg", "pic.png", 100)};
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/upload/cloud_file.json"),
                                          uploadReply(R"([{"fileName":"pic.png"}])").toUtf8()));
        QVERIFY(m_fixture.server().script("POST", CloudFixture::apiPath("/cloud/file/inserts.json"),
                                          QString(R"({"code":%1})").arg(code).toUtf8()));
        QSignalSpy full(m_proc.get(), &MyCloudRequestProc::hasReachLimitSignal);
        QSignalSpy errors(m_proc.get(), &MyCloudRequestProc::errCodeSignal);
        m_proc->uploadFile(R"({"folderType":3,"fatherId":7})");
        // Waits on the sum so that whichever signal fires ends the wait. The next lines then check
        // which one it was.
        QTRY_COMPARE_WITH_TIMEOUT(full.count() + errors.count(), 1, 15000);
        QCOMPARE(full.count(), limit ? 1 : 0);
        if (!limit)
            QCOMPARE(errors.first().at(0).toInt(), code);
        // The parked upload is cleared on both outcomes.
        QCOMPARE(m_proc->getParkedUpload().folderType, -1);
    }

    // A label is always saved as .tsr, whatever fileExt says. Other types use fileName plus
    // fileExt. The parts "../" and "/" are stripped, so "../x" with "/y" becomes x.y inside the
    // chosen folder.
    void downloadSavesUnderItsName_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("saved");
        QTest::newRow("label") << R"({"folderType":1,"fileName":"Shelf","fileExt":"pdf"})" << "Shelf.tsr";
        QTest::newRow("data file") << R"({"folderType":2,"fileName":"Prices","fileExt":"xlsx"})" << "Prices.xlsx";
        QTest::newRow("parent and root") << R"({"folderType":2,"fileName":"../x","fileExt":"/y"})" << "x.y";
    }

    void downloadSavesUnderItsName()
    {
        QFETCH(QString, entry);
        QFETCH(QString, saved);
        // The folder name includes the data tag, so rows never see each other's files.
        const QString directory = freshDirectory("named");
        // Files placed under the fixture's files folder are the ones the /files/ URLs download.
        serve("cloud.bin", "cloud bytes");
        m_proc->downloadFilePath(withUrl(entry, m_fixture.server().url("/files/cloud.bin")), directory);
        QTRY_COMPARE_WITH_TIMEOUT(CloudTestFiles::read(directory + "/" + saved), QByteArray("cloud bytes"), 15000);
        // Exactly one file is written, under the expected name.
        QCOMPARE(QDir(directory).entryList(QDir::Files), QStringList{saved});
        // Nothing may escape into the parent folder.
        QCOMPARE(QDir(directory + "/..").entryList({"x.y"}), QStringList());
    }

    // A download URL using plain http is refused before any request.
    void downloadRefusesPlainHttp()
    {
        MessageScript answers;
        const QString directory = freshDirectory("plain");
        serve("cloud.bin", "cloud bytes");
        QByteArray url = m_fixture.server().url("/files/cloud.bin");
        // Only the scheme changes, so the refusal comes from the scheme alone.
        url.replace("https://", "http://");
        m_proc->downloadFilePath(withUrl(R"({"folderType":1,"fileName":"Shelf"})", url), directory);
        QVERIFY(m_fixture.settledRequests().isEmpty());
        QVERIFY(QDir(directory).entryList(QDir::Files).isEmpty());
        // A refused download is said, not dropped in silence.
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts(), QStringList{"1 file(s) could not be downloaded."}, 5000);
    }

    // A missing file on the server is logged with the error code and leaves no file behind.
    void failedDownloadLeavesNothing()
    {
        MessageScript answers;
        const QString directory = freshDirectory("missing");
        m_proc->downloadFilePath(withUrl(R"({"folderType":1,"fileName":"Shelf"})",
                                         m_fixture.server().url("/files/not-there.bin")),
                                 directory);
        QTRY_VERIFY_WITH_TIMEOUT(CloudFixture::programLog().contains("Downloaded error. errorCode = 203"), 15000);
        // Hidden entries are listed too, so a leftover partial file would also fail the test.
        QVERIFY(QDir(directory).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts(), QStringList{"1 file(s) could not be downloaded."}, 5000);
    }

    // A lot with failures is told once, when its last download has ended,
    // counting refused names and failed transfers alike.
    void aBatchWithFailuresIsToldOnce()
    {
        // Three entries: one good, one whose URL does not exist and one with an empty name. Two of
        // them fail.
        MessageScript answers;
        const QString directory = freshDirectory("lot");
        serve("cloud.bin", "cloud bytes");
        QJsonArray lot;
        lot.append(QJsonObject{{"folderType", 1}, {"fileName", "Good"}, {"fileUrl", QString(m_fixture.server().url("/files/cloud.bin"))}});
        lot.append(QJsonObject{{"folderType", 1}, {"fileName", "Gone"}, {"fileUrl", QString(m_fixture.server().url("/files/gone.bin"))}});
        lot.append(QJsonObject{{"folderType", 2}, {"fileName", ""}, {"fileExt", "xlsx"}, {"fileUrl", QString(m_fixture.server().url("/files/cloud.bin"))}});
        // Answers the folder question with the test's folder. The lambda captures the folder by
        // value.
        connect(m_proc.get(), &MyCloudRequestProc::getExistingDirectorySignal, m_proc.get(), [directory] { return directory; });
        m_proc->batchDownload(QString::fromUtf8(QJsonDocument(lot).toJson(QJsonDocument::Compact)));
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts(), QStringList{"2 file(s) could not be downloaded."}, 15000);
        // The good entry is still saved despite its failing neighbours.
        QCOMPARE(CloudTestFiles::read(directory + "/Good.tsr"), QByteArray("cloud bytes"));
        // The short wait lets any late second message appear before the count is checked.
        QTest::qWait(200);
        QCOMPARE(answers.shown(), 1);
    }

    // An existing file is replaced only when the user confirms.
    void existingFileAsksBeforeItIsReplaced_data()
    {
        // Answer 1 replaces the file with the downloaded bytes. Answers 2 and 0 keep the user's
        // edits.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("confirm") << 1 << QByteArray("cloud bytes");
        QTest::newRow("cancel") << 2 << QByteArray("my own edits");
        QTest::newRow("closed") << 0 << QByteArray("my own edits");
    }

    void existingFileAsksBeforeItIsReplaced()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, content);
        const QString directory = freshDirectory("existing");
        // Creates the file the download would overwrite.
        writeText(directory + "/Shelf.tsr", "my own edits");
        serve("cloud.bin", "cloud bytes");
        MessageScript script({answer});
        m_proc->downloadFilePath(withUrl(R"({"folderType":1,"fileName":"Shelf"})",
                                         m_fixture.server().url("/files/cloud.bin")),
                                 directory);
        // The question is asked during the call itself, so its text is there at once.
        QCOMPARE(script.texts(), QStringList{"The file name already exists.Is it covered?"});
        if (answer == 1)
            QTRY_COMPARE_WITH_TIMEOUT(CloudTestFiles::read(directory + "/Shelf.tsr"), content, 15000);
        else
            QVERIFY(m_fixture.settledRequests().isEmpty());
        QCOMPARE(CloudTestFiles::read(directory + "/Shelf.tsr"), content);
    }

    // A batch asks for its folder once and, when some files exist, asks once
    // whether to replace them; the new ones come either way.
    void batchAsksOnce()
    {
        // Two of the three targets already exist, and answer 2 keeps them. Only the new file C is
        // fetched.
        const QString directory = freshDirectory("batch");
        writeText(directory + "/A.tsr", "old a");
        writeText(directory + "/B.xlsx", "old b");
        serve("cloud.bin", "cloud bytes");
        const QString url = QString::fromLatin1(m_fixture.server().url("/files/cloud.bin"));
        const QJsonArray batch{
            QJsonObject{{"folderType", 1}, {"fileName", "A"}, {"fileUrl", url}},
            QJsonObject{{"folderType", 2}, {"fileName", "B"}, {"fileExt", "xlsx"}, {"fileUrl", url}},
            QJsonObject{{"folderType", 3}, {"fileName", "C"}, {"fileExt", "png"}, {"fileUrl", url}},
        };
        connect(m_proc.get(), &MyCloudRequestProc::getExistingDirectorySignal, m_proc.get(), [&] {
            ++m_directoryQuestions;
            return directory;
        });
        MessageScript script({2});
        m_proc->batchDownload(QString::fromUtf8(QJsonDocument(batch).toJson()));
        // The folder is asked for once for the whole batch.
        QCOMPARE(m_directoryQuestions, 1);
        // One replace question covers both existing files.
        QCOMPARE(script.shown(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(CloudTestFiles::read(directory + "/C.png"), QByteArray("cloud bytes"), 15000);
        // Only C's transfer reached the server.
        QCOMPARE(m_fixture.settledRequests().size(), 1);
        QCOMPARE(CloudTestFiles::read(directory + "/A.tsr"), QByteArray("old a"));
        QCOMPARE(CloudTestFiles::read(directory + "/B.xlsx"), QByteArray("old b"));
    }

    // Without a receiver the folder question has no answer: nothing happens.
    void downloadWithoutFolderDoesNothing()
    {
        MessageScript script;
        // No receiver is connected to the folder signal here, so the processor gets no folder
        // back.
        m_proc->download(withUrl(R"({"folderType":1,"fileName":"Shelf"})", m_fixture.server().url("/files/x")));
        // An empty batch must also end quietly.
        m_proc->batchDownload("[]");
        QVERIFY(m_fixture.settledRequests().isEmpty());
        QCOMPARE(script.shown(), 0);
    }

    // Qt runs test functions in declaration order, so by now the log holds output from all the
    // tests above.
    void logHoldsNeitherTokenNorMachineCode()
    {
        const QString log = CloudFixture::programLog();
        QVERIFY(log.contains("MyCloudRequestProc::"));
        // Neither the token nor the machine code may appear anywhere in that log.
        QVERIFY(!log.contains(CloudFixture::Token));
        QVERIFY(!log.contains(CloudFixture::MachineCode));
    }

private:
    // Removes leftovers from earlier runs before recreating the folder. Outside data-driven tests
    // the tag is empty and the name ends in "-".
    QString freshDirectory(const QString &name) const
    {
        const QString directory = m_files.path() + "/downloads-" + name + "-" + QTest::currentDataTag();
        QDir(directory).removeRecursively();
        QDir().mkpath(directory);
        return directory;
    }

    // On a failed open QVERIFY returns from this helper only. The failure is recorded, but the
    // caller carries on.
    static void writeText(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Writes a file under the fixture's files folder, where the test server serves downloads from.
    void serve(const QString &name, const QByteArray &content) const
    {
        QDir().mkpath(m_fixture.folder() + "/files");
        writeText(m_fixture.folder() + "/files/" + name, content);
    }

    // Adds fileUrl to an entry. An entry that is not a JSON object turns into an object holding
    // only fileUrl.
    static QString withUrl(const QString &entry, const QByteArray &url)
    {
        QJsonObject object = QJsonDocument::fromJson(entry.toUtf8()).object();
        object.insert("fileUrl", QString::fromLatin1(url));
        return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }

    // Taken from CloudFixture::shared() and reset before each test rather than rebuilt.
    CloudFixture &m_fixture = CloudFixture::shared();
    // The temporary folder is deleted together with the test object.
    QTemporaryDir m_files;
    // Rebuilt in init and released in cleanup.
    std::unique_ptr<MyCloudRequestProc> m_proc;
    // What the local-file lambda returns when an upload asks which files to send.
    QStringList m_localFiles;
    // Counters for the file and folder questions. init resets m_fileQuestions.
    // m_directoryQuestions is counted only by batchAsksOnce.
    int m_fileQuestions = 0;
    int m_directoryQuestions = 0;
};

// The .moc include that follows is needed because this .cpp file declares a Q_OBJECT class.
TESSRA_TEST(MyCloudRequestTest)
#include "MyCloudRequestTest.moc"
