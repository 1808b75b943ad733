/*
 * Drives ShareFolderDialog and ShareMemberItem against the shared CloudFixture, whose HTTPS test
 * server answers scripted replies for each API path and records the requests that reach it. Each
 * case either acts on the dialog or checks one state of it, then checks the request paths and
 * bodies, the phoneTipsLabel text, the message box texts and the dialog's finished value. init
 * scripts an empty member list after every reset, so a loading dialog gets no rows unless the case
 * scripts List again. MessageScript records each message box text during a case. The last cases
 * use a lone member row to check its role combo, its remove button, its name tool tip and its
 * photo download.
 */
#include "ShareFolderDialog.h"
#include "CloudFixture.h"
#include "MessageScript.h"
#include "ShareMemberItem.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

// These are the keys for scripting replies and for matching recorded requests. The assertions tie
// them to actions: Create on opening with sharing flag 1, List on loading, Increase on adding a
// phone, Update on a role change, Delete on removing a row, Confirm on confirm and ProjectDelete
// on cancelling a first share.
const QString Create = QStringLiteral("/api/shared/project/insert.json");
const QString List = QStringLiteral("/api/shared/member/list.json");
const QString Increase = QStringLiteral("/api/shared/member/increase.json");
const QString Update = QStringLiteral("/api/shared/member/update.json");
const QString Delete = QStringLiteral("/api/shared/member/delete.json");
const QString Confirm = QStringLiteral("/api/shared/data/create.json");
const QString ProjectDelete = QStringLiteral("/api/shared/project/delete.json");

// This map is what setShareFolderData receives, and its id 12 is the folderId=12 that the request
// bodies below must carry.
const QVariantMap Folder{
    {"id", 12}, {"fatherId", 3}, {"folderName", "Shelf labels"}, {"updateTime", 1600000000000.0}};

// Encodes a 64×64 solid red image as PNG in memory. The photo cases can then serve a real image
// and check that red survives the scaling to 32×32 and the round clip.
QByteArray pngBytes()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds a ShareMemberInfo with the nickname "Member <id>". owner defaults to 0, so the row is an
// ordinary member with a role combo and a remove button unless 1 is passed.
ShareMemberInfo member(int id, int authority, int owner = 0, const QString &photo = QString())
{
    ShareMemberInfo info;
    info.nickName = QStringLiteral("Member %1").arg(id);
    info.id = id;
    info.authority = authority;
    info.owner = owner;
    info.headImg = photo;
    return info;
}

// Reads the text of phoneTipsLabel, where the dialog writes the phone prompt and the messages for
// reply codes that raise no box.
QString tipsOf(ShareFolderDialog *dialog)
{
    return dialog->findChild<QLabel *>("phoneTipsLabel")->text();
}

} // namespace

// The share folder dialog and its member rows against the HTTPS test server.
class ShareFolderDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Sets up the fixture once for the whole class, because m_fixture is the process-wide
    // instance.
    void initTestCase() { QVERIFY(m_fixture.setUp()); }

    void init()
    {
        // Reset runs first and the default List script comes after it. createThenListsMembers
        // shows that a later List script in a case replaces this one for that path.
        QVERIFY(m_fixture.reset());
        // An empty member list unless a case scripts another.
        QVERIFY(m_fixture.server().script("POST", List, R"({"code":100,"data":[]})"));
    }

    // After signOut the dialog still changes its rows locally: pressing remove takes the row count
    // to 0, yet no request settles. QTRY_VERIFY(!dialog) passes only after the QPointer is nulled,
    // so cancel must end with the dialog deleting itself.
    void withoutSessionNothingLeaves()
    {
        CloudFixture::signOut();
        QPointer<ShareFolderDialog> dialog = new ShareFolderDialog;
        dialog->setShareFolderData(QVariant(Folder), 1);
        dialog->addMemberItem(member(5, 1));
        auto *list = dialog->findChild<QListWidget *>("userListWidget");
        auto *row = qobject_cast<ShareMemberItem *>(list->itemWidget(list->item(0)));
        // Sends a press without a release, because the row removes itself on the press (see
        // removeOnPress).
        QTest::mousePress(row->findChild<QToolButton *>("removeMemberBtn"), Qt::LeftButton);
        QCOMPARE(list->count(), 0);
        dialog->findChild<QPushButton *>("cancelBtn")->click();
        QVERIFY(m_fixture.settledRequests().isEmpty());
        QTRY_VERIFY(!dialog);
    }

    // With sharing flag 1 the dialog posts Create with folderId=12 and then List with
    // folderId=12&type=1, and it fills the rows in the order the server listed them. The owner
    // label shows "Ada", not the listed owner "Other". The createTime 1600000000000 is epoch
    // milliseconds, shown as local time in yyyy-MM-dd hh:mm:ss.
    void createThenListsMembers()
    {
        QVERIFY(m_fixture.server().script("POST", Create,
                                          R"({"code":100,"data":{"createTime":1600000000000,"isFirst":1}})"));
        QVERIFY(m_fixture.server().script(
            "POST", List,
            R"({"code":100,"data":[{"nickName":"Other","owner":1,"id":9,"authority":2},
                {"nickName":"Bo","owner":0,"id":5,"authority":1},{"nickName":"Cy","owner":0,"id":6,"authority":2}]})"));
        QPointer<ShareFolderDialog> dialog = new ShareFolderDialog;
        dialog->setShareFolderData(QVariant(Folder), 1);
        auto *list = dialog->findChild<QListWidget *>("userListWidget");
        // The 10-second limit covers two round trips to the HTTPS server before the three rows
        // exist.
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 3, 10000);
        QVERIFY(dialog->isVisible());
        const auto sent = m_fixture.settledRequests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).path, Create);
        QCOMPARE(sent.at(0).body, QByteArray("folderId=12"));
        // type=1 here matches the flag 1 given to setShareFolderData.
        QCOMPARE(sent.at(1).body, QByteArray("folderId=12&type=1"));
        QCOMPARE(dialog->findChild<QLabel *>("ownerNameLabel")->text(), QString("Ada"));
        QCOMPARE(dialog->findChild<QLabel *>("createTimeLabel")->text(),
                 QDateTime::fromMSecsSinceEpoch(1600000000000).toString("yyyy-MM-dd hh:mm:ss"));
        const QStringList expected{"Other", "Bo", "Cy"};
        for (int i = 0; i < 3; ++i) {
            auto *row = list->itemWidget(list->item(i));
            QCOMPARE(row->findChild<QLabel *>("userLabel")->text(), expected.at(i));
        }
        // The owner row hides its role combo, and its id property reads 0 even though the server
        // gave id 9.
        QVERIFY(list->itemWidget(list->item(0))->findChild<QComboBox *>("roleComboBox")->isHidden());
        QCOMPARE(list->itemWidget(list->item(0))->property("id").toInt(), 0);
        delete dialog;
    }

    // Each row names one action and one reply, then gives the expected outcome. An empty tips
    // value means the label keeps its old text, an empty warning means no box, and result -1 means
    // the dialog is still open and never emitted finished. An unknown code shows "Abnormal error!"
    // followed by the code, and a reply without a code gives "Abnormal error!200". Code 5002
    // always emits otherDeviceLoginSignal, yet the dialog stays open only for remove. Both
    // "confirm 100" and "confirm 5002" finish with 1.
    void replyCodes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("tips"); // "" untouched
        QTest::addColumn<bool>("tipsShown");
        QTest::addColumn<QString>("warning"); // "" no box
        QTest::addColumn<int>("result");      // -1 still open
        QTest::addColumn<bool>("otherDevice");
        const QString noUser = "No the user, please check the number is correct!";
        const QString shared = "The child file or parent folder of the folder has been Shared.";
        const QString limit = "The number of Shared items exceeds the limit.";
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("create 1067") << "create" << QByteArray(R"({"code":1067})") << noUser << false << "" << -1
                           << false;
        row("create 1081") << "create" << QByteArray(R"({"code":1081})") << "" << false << limit << 0
                           << false;
        row("create 1086") << "create" << QByteArray(R"({"code":1086})") << "" << false << shared << 0
                           << false;
        row("create 5002") << "create" << QByteArray(R"({"code":5002})") << "" << false << "" << 0 << true;
        row("create 1234") << "create" << QByteArray(R"({"code":1234})") << "" << false
                           << "Abnormal error!1234" << 0 << false;
        row("create no code") << "create" << QByteArray(R"({"x":1})") << "Abnormal error!200" << false << ""
                              << -1 << false;
        row("list 1080") << "list" << QByteArray(R"({"code":1080})") << "Invite members over the limit."
                         << false << "" << -1 << false;
        row("list 1081") << "list" << QByteArray(R"({"code":1081})") << "" << false << limit << 0 << false;
        row("list 1234") << "list" << QByteArray(R"({"code":1234})") << "Abnormal error!1234" << false << ""
                         << -1 << false;
        row("list 5002") << "list" << QByteArray(R"({"code":5002})") << "" << false << "" << 0 << true;
        row("add 1067") << "add" << QByteArray(R"({"code":1067})") << noUser << true << "" << -1 << false;
        row("add 1070") << "add" << QByteArray(R"({"code":1070})") << noUser << true << "" << -1 << false;
        row("add 1072") << "add" << QByteArray(R"({"code":1072})") << "You can't invite yourself." << true
                        << "" << -1 << false;
        row("add 1082") << "add" << QByteArray(R"({"code":1082})") << "Not the Shared project owner." << true
                        << "" << -1 << false;
        row("add 1083") << "add" << QByteArray(R"({"code":1083})") << "Member already exists." << true << ""
                        << -1 << false;
        row("add 1086") << "add" << QByteArray(R"({"code":1086})") << "" << true << shared << 0 << false;
        row("add 5002") << "add" << QByteArray(R"({"code":5002})") << "" << true << "" << 0 << true;
        row("add 1234") << "add" << QByteArray(R"({"code":1234})") << "Abnormal error!1234" << true << ""
                        << -1 << false;
        row("add no code") << "add" << QByteArray(R"({"x":1})") << "Abnormal error!200" << true << "" << -1
                           << false;
        row("right 1067") << "right" << QByteArray(R"({"code":1067})") << noUser << true << "" << -1 << false;
        row("right 100 no data") << "right" << QByteArray(R"({"code":100})") << "" << true << "" << -1
                                 << false;
        row("remove 5002") << "remove" << QByteArray(R"({"code":5002})") << "" << false << "" << -1 << true;
        row("remove 1234") << "remove" << QByteArray(R"({"code":1234})") << "Abnormal error!1234" << false
                           << "" << -1 << false;
        row("confirm 100") << "confirm" << QByteArray(R"({"code":100,"data":{}})") << "" << false << "" << 1
                           << false;
        row("confirm 5002") << "confirm" << QByteArray(R"({"code":5002})") << "" << false << "" << 1 << true;
        row("confirm 1086") << "confirm" << QByteArray(R"({"code":1086})") << "" << false << shared << 0
                            << false;
        row("confirm 1234") << "confirm" << QByteArray(R"({"code":1234})") << "Abnormal error!1234" << false
                            << "" << -1 << false;
    }

    // Scripts the reply only on the path of the action under test. Every other path keeps its
    // default, including the empty member list from init.
    void replyCodes()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, reply);
        QFETCH(QString, tips);
        QFETCH(bool, tipsShown);
        QFETCH(QString, warning);
        QFETCH(int, result);
        QFETCH(bool, otherDevice);
        const QMap<QString, QString> paths{{"create", Create}, {"list", List},     {"add", Increase},
                                           {"right", Update},  {"remove", Delete}, {"confirm", Confirm}};
        QVERIFY(m_fixture.server().script("POST", paths.value(operation), reply));
        MessageScript boxes({1});
        QPointer<ShareFolderDialog> dialog = new ShareFolderDialog;
        QSignalSpy finished(dialog.data(), &QDialog::finished);
        QSignalSpy other(dialog.data(), &ShareFolderDialog::otherDeviceLoginSignal);
        // Sharing only for the create cases, so only one request is answered.
        dialog->setShareFolderData(QVariant(Folder), operation == "create" ? 1 : 2);
        // Member 57 gives the role and remove actions a row to act on.
        dialog->addMemberItem(member(57, 1));
        // Keeps the tips text from before the action, so rows with an empty tips value can assert
        // that it stayed the same.
        const QString before = tipsOf(dialog);
        auto *list = dialog->findChild<QListWidget *>("userListWidget");
        if (operation == "add") {
            dialog->findChild<QLineEdit *>("phoneLineEdit")->setText("555");
            dialog->addMemberClickedSlot();
        } else if (operation == "right") {
            // Index 1 asks for authority 2. The row sends index + 1 (see memberRoles), and this
            // member starts at authority 1, so the index really changes and a signal fires.
            list->itemWidget(list->item(0))->findChild<QComboBox *>("roleComboBox")->setCurrentIndex(1);
        } else if (operation == "remove") {
            QTest::mousePress(list->itemWidget(list->item(0))->findChild<QToolButton *>("removeMemberBtn"),
                              Qt::LeftButton);
        } else if (operation == "confirm") {
            dialog->on_confirmBtn_clicked();
        }
        // Create and list cases stop after their one request. Every other action comes after the
        // List request of loading with flag 2, so two requests are expected.
        const int expected = operation == "create" || operation == "list" ? 1 : 2;
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.server().requests().size(), expected, 10000);
        // The server records the request before the dialog handles the reply. This pause lets the
        // reply reach the dialog before its state is checked.
        QTest::qWait(300);
        if (result < 0) {
            QVERIFY(dialog);
            QVERIFY(finished.isEmpty());
            QCOMPARE(tipsOf(dialog), tips.isEmpty() ? before : tips);
            QCOMPARE(dialog->findChild<QLabel *>("phoneTipsLabel")->isVisibleTo(dialog), tipsShown);
        } else {
            QTRY_COMPARE(finished.size(), 1);
            QCOMPARE(finished.first().at(0).toInt(), result);
        }
        // Either one exact warning text or no box at all: at most one box may appear.
        QCOMPARE(boxes.texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
        QCOMPARE(other.size(), otherDevice ? 1 : 0);
        delete dialog;
    }

    // The second row checks that the phone text is form-encoded. "+86 138&type=9" becomes
    // %2B86%20138%26type%3D9, so its '&' and '=' stay inside one phone value instead of adding a
    // type field; the form then holds exactly one phone value.
    void requestBodies_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("editable") << "right" << Update << QByteArray("id=57&authority=2") << "authority"
                                  << "2";
        QTest::newRow("phone stays one value")
            << "add" << Increase << QByteArray("folderId=12&phone=%2B86%20138%26type%3D9&type=2") << "phone"
            << "+86 138&type=9";
    }

    void requestBodies()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QPointer<ShareFolderDialog> dialog = new ShareFolderDialog;
        dialog->setShareFolderData(QVariant(Folder), 2);
        dialog->addMemberItem(member(57, 1));
        auto *list = dialog->findChild<QListWidget *>("userListWidget");
        if (operation == "right") {
            list->itemWidget(list->item(0))->findChild<QComboBox *>("roleComboBox")->setCurrentIndex(1);
        } else {
            dialog->findChild<QLineEdit *>("phoneLineEdit")->setText("+86 138&type=9");
            dialog->addMemberClickedSlot();
        }
        // Waits for both the List request of loading and the request of the action.
        const auto sent = m_fixture.waitForRequests(2);
        QCOMPARE(sent.size(), 2);
        // The two requests may arrive in either order, so the one for this path is picked by its
        // path.
        const auto request = sent.at(0).path == path ? sent.at(0) : sent.at(1);
        QCOMPARE(request.path, path);
        QCOMPARE(request.body, body);
        QCOMPARE(request.form.value(field), QStringList{value});
        delete dialog;
    }

    // Adding with an empty phone field only writes the prompt into the visible tips label and
    // posts nothing. Typing and then clearing the field hides the label again.
    void emptyPhoneAsksForOne()
    {
        QPointer<ShareFolderDialog> dialog = new ShareFolderDialog;
        dialog->setShareFolderData(QVariant(Folder), 2);
        auto *edit = dialog->findChild<QLineEdit *>("phoneLineEdit");
        dialog->addMemberClickedSlot();
        QCOMPARE(tipsOf(dialog), QString("Please enter your mobile phone number."));
        QVERIFY(dialog->findChild<QLabel *>("phoneTipsLabel")->isVisibleTo(dialog));
        edit->setText("1");
        edit->clear();
        QVERIFY(!dialog->findChild<QLabel *>("phoneTipsLabel")->isVisibleTo(dialog));
        // Waits for the List request, then pauses briefly so that a stray Increase would be
        // counted too, before asserting that exactly one request came.
        m_fixture.waitForRequests(1);
        QTest::qWait(200);
        QCOMPARE(m_fixture.server().requests().size(), 1); // the member list only
        delete dialog;
    }

    // The isFirst value in the Create reply decides whether cancel and confirm are shown and
    // whether cancelling deletes the new project.
    void cancelDeletesOnlyANewProject_data()
    {
        QTest::addColumn<int>("isFirst");
        QTest::newRow("first share") << 1;
        QTest::newRow("already shared") << 0;
    }

    void cancelDeletesOnlyANewProject()
    {
        QFETCH(int, isFirst);
        QVERIFY(m_fixture.server().script(
            "POST", Create,
            QString(R"({"code":100,"data":{"createTime":1,"isFirst":%1}})").arg(isFirst).toUtf8()));
        QVERIFY(m_fixture.server().script("POST", List, R"({"code":100,"data":[]})"));
        QPointer<ShareFolderDialog> dialog = new ShareFolderDialog;
        QSignalSpy finished(dialog.data(), &QDialog::finished);
        dialog->setShareFolderData(QVariant(Folder), 1);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 10000);
        auto *cancel = dialog->findChild<QPushButton *>("cancelBtn");
        // When isFirst is 0, both cancel and confirm are hidden.
        QCOMPARE(cancel->isHidden(), isFirst == 0);
        QCOMPARE(dialog->findChild<QPushButton *>("confirmBtn")->isHidden(), isFirst == 0);
        // finished(0) is already emitted when on_cancelBtn_clicked returns, so finished.first()
        // can be read without waiting.
        dialog->on_cancelBtn_clicked();
        QCOMPARE(finished.first().at(0).toInt(), 0);
        // A first share expects three requests (Create, List, ProjectDelete); otherwise two. The
        // list is read again after a pause, so a late delete in the already-shared case would
        // still be caught.
        auto sent = m_fixture.waitForRequests(isFirst ? 3 : 2);
        QTest::qWait(200);
        sent = m_fixture.server().requests();
        QStringList deletes;
        for (const auto &request : sent)
            if (request.path == ProjectDelete)
                deletes << QString::fromUtf8(request.body);
        QCOMPARE(deletes, isFirst ? QStringList{"folderId=12"} : QStringList());
        // The dialog deletes itself after cancelling, which nulls the QPointer.
        QTRY_VERIFY(!dialog);
    }

    // The dialog is deleted as soon as its List request reaches the server, while the scripted
    // 1081 reply is still held back. After 800 ms no box has appeared and no further request was
    // sent, so a reply that arrives for a deleted dialog has no effect.
    void lateRepliesAreDropped()
    {
        QVERIFY(m_fixture.server().script("POST", List, {{200, R"({"code":1081})", {}, 400}}));
        MessageScript boxes({1});
        auto *dialog = new ShareFolderDialog;
        dialog->setShareFolderData(QVariant(Folder), 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.server().requests().size(), 1, 10000);
        delete dialog;
        QTest::qWait(800);
        QCOMPARE(boxes.shown(), 0);
        QCOMPARE(m_fixture.server().requests().size(), 1);
    }

    // ---- the member row ---------------------------------------------------------------------

    void memberRoles_data()
    {
        // An owner shows the "Owner" label. Authority 1 maps to Viewable, while 2 and any other
        // value, here 0 and 7, map to Editable.
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("authority");
        QTest::addColumn<QString>("role"); // the combo's choice, or "Owner"
        QTest::newRow("owner") << 1 << 2 << "Owner";
        QTest::newRow("viewable") << 0 << 1 << "Viewable";
        QTest::newRow("editable") << 0 << 2 << "Editable";
        QTest::newRow("none") << 0 << 0 << "Editable";
        QTest::newRow("other") << 0 << 7 << "Editable";
    }

    // setMemberInfo must not emit updataAuthoritySignal, and the row's id property takes the
    // member id. Flipping the combo between indexes 0 and 1 emits exactly once with the id and the
    // new index + 1: for Viewable at index 0, the flip gives (57, 2).
    void memberRoles()
    {
        QFETCH(int, owner);
        QFETCH(int, authority);
        QFETCH(QString, role);
        ShareMemberItem row;
        QSignalSpy changed(&row, &ShareMemberItem::updataAuthoritySignal);
        row.setMemberInfo(member(57, authority, owner));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(row.property("id").toInt(), 57);
        auto *combo = row.findChild<QComboBox *>("roleComboBox");
        auto *remove = row.findChild<QToolButton *>("removeMemberBtn");
        if (owner == 1) {
            QVERIFY(combo->isHidden());
            QVERIFY(remove->isHidden());
            QCOMPARE(row.findChild<QLabel *>("roleLabel")->text(), role);
        } else {
            QVERIFY(!remove->isHidden());
            QCOMPARE(combo->currentText(), role);
            combo->setCurrentIndex(1 - combo->currentIndex());
            QCOMPARE(changed.size(), 1);
            QCOMPARE(changed.first(), (QList<QVariant>{57, combo->currentIndex() + 1}));
        }
    }

    // A cut name's tool tip holds the whole name as text: markup a server
    // sends shows as its characters, never as rich text.
    void cutNamesTipAsText()
    {
        // The 80 'n' characters make the name long enough that the label must show a cut text.
        const QString name = "<b>bold</b><img src=x> " + QString(80, 'n');
        ShareMemberItem row;
        row.setUserName(name);
        auto *dialog = new ShareFolderDialog;
        QVariantMap folder = Folder;
        folder.insert("folderName", name);
        dialog->setShareFolderData(QVariant(folder), 2);
        // The same check runs on both places that cut a name: the member row's userLabel and the
        // dialog's fileNameLabel.
        for (QLabel *label : {row.findChild<QLabel *>("userLabel"), dialog->findChild<QLabel *>("fileNameLabel")}) {
            QVERIFY(label);
            QVERIFY(label->text() != name);
            QVERIFY(!label->toolTip().contains("<b>") && !label->toolTip().contains("<img"));
            QTextDocument shown;
            // Rendering the tool tip as HTML must give back the exact name, so the tags in the
            // name are escaped rather than passed through.
            shown.setHtml(label->toolTip());
            QCOMPARE(shown.toPlainText(), name);
        }
        delete dialog;
    }

    // A press alone emits removeMemberSignal once with the member's id, here 8.
    void removeOnPress()
    {
        ShareMemberItem row;
        row.setMemberInfo(member(8, 1));
        QSignalSpy removed(&row, &ShareMemberItem::removeMemberSignal);
        QTest::mousePress(row.findChild<QToolButton *>("removeMemberBtn"), Qt::LeftButton);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(0).toInt(), 8);
    }

    // Only a real PNG served by the test server gets shown. A missing file, a zero-byte file, a
    // plain http address, a file address and an empty address all leave the label without a
    // pixmap.
    void memberPhoto_data()
    {
        QTest::addColumn<QString>("address"); // "@" stands for the server
        QTest::addColumn<bool>("shown");
        QTest::newRow("served png") << "@/files/photo.png" << true;
        QTest::newRow("missing") << "@/files/none.png" << false;
        QTest::newRow("empty file") << "@/files/empty.png" << false;
        QTest::newRow("http") << "http://127.0.0.1:9/p.png" << false;
        QTest::newRow("file") << "file:///etc/hostname" << false;
        QTest::newRow("no address") << "" << false;
    }

    void memberPhoto()
    {
        QFETCH(QString, address);
        QFETCH(bool, shown);
        // Writes photo.png and a zero-byte empty.png under the fixture's files folder. The "@"
        // rows then point at them through the server's URL.
        QDir(m_fixture.folder()).mkpath("files");
        QFile photo(m_fixture.folder() + "/files/photo.png");
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write(pngBytes());
        photo.close();
        QFile empty(m_fixture.folder() + "/files/empty.png");
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        if (address.startsWith('@'))
            address = QString::fromLatin1(m_fixture.server().url(address.mid(1)));
        // Keeps the log length from before, so only the lines written during this case are
        // searched for "ShareMemberItem".
        const QString before = CloudFixture::programLog();
        ShareMemberItem row;
        QSignalSpy arrived(&row, &ShareMemberItem::setUserPhotoByteArraySignal);
        row.setMemberInfo(member(3, 1, 0, address));
        auto *label = row.findChild<QLabel *>("userPhotoLabel");
        if (shown) {
            QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap(Qt::ReturnByValue).isNull(), 10000);
            const QImage image = label->pixmap(Qt::ReturnByValue).toImage();
            // The 64×64 source is shown at 32×32 with a round clip: the corner pixel is fully
            // transparent and the centre pixel stays red.
            QCOMPARE(image.size(), QSize(32, 32));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // outside the circle
            QCOMPARE(QColor(image.pixel(16, 16)), QColor(Qt::red));
        } else {
            // Waits until every request has settled, so a failed download is over before the empty
            // label and the log are checked.
            m_fixture.settledRequests();
            QTest::qWait(100);
            QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
            QVERIFY(!CloudFixture::programLog().mid(before.size()).contains("ShareMemberItem"));
        }
    }

    // The row is deleted while its photo reply is held back, and the wait lets that reply arrive.
    // Nothing is checked afterwards: the case passes if handling the reply for a deleted row does
    // not bring the run down.
    void photoAfterRowIsGone()
    {
        QVERIFY(m_fixture.server().script("GET", "/slow/photo.png", {{200, pngBytes(), {}, 400}}));
        auto *row = new ShareMemberItem;
        row->setUserPhotoUrl(QString::fromLatin1(m_fixture.server().url("/slow/photo.png")));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.server().requests().size(), 1, 10000);
        delete row;
        QTest::qWait(800);
    }

private:
    // This is a reference to the process-wide fixture, the same one TaskDialogTest reaches through
    // CloudFixture::shared().
    CloudFixture &m_fixture = CloudFixture::shared();
};

TESSRA_TEST(ShareFolderDialogTest)
#include "ShareFolderDialogTest.moc"
