/*
 * Drives SaveOpenCloudDocumentDialog against FakeCefPage, which records every event the dialog
 * sends to its page as a name with a property map, keeps the URLs it loaded, and lets a test call
 * page methods as the web page would. The shared CloudFixture is set up once and reset before each
 * test; the fake page is installed before a dialog is built and uninstalled after it is destroyed,
 * and the network is marked online so a new dialog creates its view. openDialog builds a fresh
 * dialog and returns its fake page. param builds the SaveOpenParam passed through setOpenSaveData,
 * varying mode, kind, shared-upload flag and image case.
 */
#include "CloudFixture.h"
#include "FakeCefPage.h"
#include "NetworkServer.h"
#include "OpenSaveRequestProc.h"
#include "SaveOpenCloudDocumentDialog.h"
#include "TestRegistry.h"
#include "TitleWidget.h"
#include "openSaveView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <memory>

namespace {

// The fields other than the four arguments are fixed so tests can check them echoed back, e.g.
// projectId 4 and shareType 2.
SaveOpenParam param(int mode, int kind, int shareUpload = 0, int imageCase = 0)
{
    SaveOpenParam p;
    p.openSaveType = mode;
    p.showFileType = kind;
    p.shareUploadType = shareUpload;
    p.imageCase = imageCase;
    p.imgurl = QStringLiteral("https://oss.example/a.png");
    p.projectId = 4;
    p.shareType = 2;
    p.fileName = QStringLiteral("Shelf");
    return p;
}

// Names come in the order the dialog sent them, and tests compare whole lists, so an extra or
// reordered event fails.
QStringList eventNames(const FakeCefPage *page)
{
    QStringList names;
    for (const auto &event : page->events)
        names.append(event.first);
    return names;
}

// The payload is stored under a property named after the event itself; index must be in range
// since at() is used.
QString eventText(const FakeCefPage *page, int index)
{
    const auto &event = page->events.at(index);
    return event.second.properties().value(event.first).toString();
}

// One line each: moc reads no raw string across lines.
const char kDocumentEntry[] =
    R"({"id":12,"type":7,"name":"Shelf","file":"https://oss.example/s.tsr","img":"https://oss.example/s.png",)"
    R"("width":40,"height":30,"authority":1,"keywords":"","projectId":3,"shareType":2,"addTime":0})";

} // namespace

// The cloud open and save dialog around the engine-less page.
class SaveOpenDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the class; if setUp fails, Qt Test skips every test function.
    void initTestCase() { QVERIFY(m_fixture.setUp()); }

    void init()
    {
        QVERIFY(m_fixture.reset());
        FakeCefPage::install();
        NetworkServer::getInstance()->setNetworkState(true);
    }

    void cleanup()
    {
        // The dialog, and with it the view, is destroyed while the fake page is still installed.
        m_dialog.reset();
        FakeCefPage::uninstall();
    }

    void settingsGoOnlyAfterThePageAskedThenAtEachOpening()
    {
        FakeCefPage *page = openDialog();
        m_dialog->setOpenSaveData(QVariant::fromValue(param(0, 1)));
        // Data set before the page has asked sends nothing, yet mode 0 already gives the title
        // "Save".
        QVERIFY(!eventNames(page).contains("setDataStatus"));
        QCOMPARE(m_dialog->titleWidget()->titleText(), tr("Save"));
        // Once the page calls getDataStatus the stored settings go out as one setDataStatus whose
        // JSON holds all eight fields with keys in alphabetical order.
        page->callMethod("getDataStatus", {});
        QCOMPARE(eventNames(page), QStringList{"setDataStatus"});
        QCOMPARE(eventText(page, 0),
                 QString(R"({"fileName":"Shelf","imageCase":0,"imgurl":"https://oss.example/a.png",)"
                         R"("openSaveType":0,"projectId":4,"shareType":2,"shareUploadType":0,"showFileType":1})"));
        page->events.clear();
        // After the page has asked, each later setOpenSaveData sends at once without a new
        // request; mode 1 gives the title "Open".
        m_dialog->setOpenSaveData(QVariant::fromValue(param(1, 3, 0, 1)));
        QCOMPARE(eventNames(page), QStringList{"setDataStatus"});
        const QJsonObject sent = QJsonDocument::fromJson(eventText(page, 0).toUtf8()).object();
        QCOMPARE(sent.value("openSaveType").toInt(), 1);
        QCOMPARE(sent.value("showFileType").toInt(), 3);
        QCOMPARE(sent.value("imageCase").toInt(), 1);
        QCOMPARE(m_dialog->titleWidget()->titleText(), tr("Open"));
        // Another mode leaves the title as it was.
        m_dialog->setOpenSaveData(QVariant::fromValue(param(2, 1)));
        QCOMPARE(m_dialog->titleWidget()->titleText(), tr("Open"));
    }

    void localFileChoice_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shareUpload");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("imageCase");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QVariant>("argument");
        // Mode 0 saves whatever the flag. Mode 1 with flag 1 uploads to shared with the kind; with
        // flag 0, kind 3 and image case 1 asks to replace the image with imgurl, and otherwise a
        // local file opens with the kind. Mode 2 or flag 2 emit nothing.
        QTest::newRow("save") << 0 << 0 << 1 << 0 << "saveLocalFileSignal" << QVariant();
        QTest::newRow("save ignores the shared flag") << 0 << 1 << 2 << 0 << "saveLocalFileSignal" << QVariant();
        QTest::newRow("shared upload") << 1 << 1 << 2 << 0 << "uploadLocalFileToSharedSignal" << QVariant(2);
        QTest::newRow("replace image") << 1 << 0 << 3 << 1 << "cloudImgeChangeLocal"
                                       << QVariant(QVariantMap{{"imgurl", "https://oss.example/a.png"}});
        QTest::newRow("image without replace") << 1 << 0 << 3 << 0 << "openLocalFileSignal" << QVariant(3);
        QTest::newRow("data file") << 1 << 0 << 2 << 1 << "openLocalFileSignal" << QVariant(2);
        QTest::newRow("other mode") << 2 << 0 << 1 << 0 << "" << QVariant();
        QTest::newRow("open, odd shared flag") << 1 << 2 << 1 << 0 << "" << QVariant();
    }

    void localFileChoice()
    {
        QFETCH(int, mode);
        QFETCH(int, shareUpload);
        QFETCH(int, kind);
        QFETCH(int, imageCase);
        QFETCH(QString, signal);
        QFETCH(QVariant, argument);
        openDialog();
        m_dialog->setOpenSaveData(QVariant::fromValue(param(mode, kind, shareUpload, imageCase)));
        m_dialog->show();
        QSignalSpy save(m_dialog.get(), &SaveOpenCloudDocumentDialog::saveLocalFileSignal);
        QSignalSpy shared(m_dialog.get(), &SaveOpenCloudDocumentDialog::uploadLocalFileToSharedSignal);
        QSignalSpy image(m_dialog.get(), &SaveOpenCloudDocumentDialog::cloudImgeChangeLocal);
        QSignalSpy local(m_dialog.get(), &SaveOpenCloudDocumentDialog::openLocalFileSignal);
        const QMap<QString, QSignalSpy *> spies{{"saveLocalFileSignal", &save},
                                                {"uploadLocalFileToSharedSignal", &shared},
                                                {"cloudImgeChangeLocal", &image},
                                                {"openLocalFileSignal", &local}};
        // Choosing the local row is what triggers the choice, and the dialog hides in every row,
        // even those that emit nothing.
        m_dialog->listWidget()->setCurrentRow(SaveOpenCloudDocumentDialog::LocalRow);
        QVERIFY(!m_dialog->isVisible());
        for (auto it = spies.cbegin(); it != spies.cend(); ++it) {
            // Every spy is checked, so a row fails if a wrong signal fires; the argument is
            // compared only when the row gives a valid one.
            QCOMPARE(it.value()->count(), it.key() == signal ? 1 : 0);
            if (it.key() == signal && argument.isValid())
                QCOMPARE(it.value()->first().first(), argument);
        }
        // The next opening starts on the cloud row again.
        m_dialog->setOpenSaveData(QVariant::fromValue(param(mode, kind)));
        QCOMPARE(m_dialog->listWidget()->currentRow(), 0);
    }

    void saveTrimsTheNameAndBlanksSaveNothing()
    {
        FakeCefPage *page = openDialog();
        m_dialog->setOpenSaveData(QVariant::fromValue(param(0, 1)));
        m_dialog->show();
        QSignalSpy saved(m_dialog.get(), &SaveOpenCloudDocumentDialog::saveCloudFileSignal);
        // A name of only blanks emits nothing and the dialog stays open; " box " is emitted
        // trimmed to "box" with fatherId as a string, and the dialog hides.
        page->callMethod("saveFile", {R"({"fatherId":"17","fileName":"   "})"});
        QCOMPARE(saved.count(), 0);
        QVERIFY(m_dialog->isVisible());
        page->callMethod("saveFile", {R"({"fatherId":"17","fileName":" box "})"});
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first(), (QVariantList{"17", "box"}));
        QVERIFY(!m_dialog->isVisible());
    }

    void openFileByKindAndFlag_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shareUpload");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("hides");
        // Mode 1 opens kinds 1 to 4, except kinds 1 and 2 with flag 1; kind 3 opens even with the
        // flag. Kind 5 opens nothing but still hides, and mode 0 neither opens nor hides.
        QTest::newRow("document") << 1 << 1 << 0 << true << true;
        QTest::newRow("document for a shared folder") << 1 << 1 << 1 << false << true;
        QTest::newRow("data file") << 1 << 2 << 0 << true << true;
        QTest::newRow("data file for a shared folder") << 1 << 2 << 1 << false << true;
        QTest::newRow("image for a shared folder") << 1 << 3 << 1 << true << true;
        QTest::newRow("background") << 1 << 4 << 0 << true << true;
        QTest::newRow("unknown kind") << 1 << 5 << 0 << false << true;
        QTest::newRow("save mode") << 0 << 1 << 0 << false << false;
    }

    void openFileByKindAndFlag()
    {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(int, shareUpload);
        QFETCH(bool, opens);
        QFETCH(bool, hides);
        FakeCefPage *page = openDialog();
        m_dialog->setOpenSaveData(QVariant::fromValue(param(mode, kind, shareUpload)));
        m_dialog->show();
        QSignalSpy opened(m_dialog.get(), &SaveOpenCloudDocumentDialog::openCloudFileSignal);
        page->callMethod("openFile", {QString(kDocumentEntry)});
        QCOMPARE(opened.count(), opens ? 1 : 0);
        QCOMPARE(m_dialog->isVisible(), !hides);
        if (opens)
            QCOMPARE(FileItemData::fromVariant(opened.first().first()).kind, kind);
    }

    void documentEntryReader()
    {
        const QJsonObject plain = QJsonDocument::fromJson(kDocumentEntry).object();
        // A static reader, so no dialog is needed.
        FileItemData item = SaveOpenCloudDocumentDialog::readDocumentEntry(plain);
        // Numbers turn into strings, fatherId is "0" when absent, size joins width and height as
        // "40*30", kind is 1 and linkedId is empty without a dbFile.
        QCOMPARE(item.id, QString("12"));
        QCOMPARE(item.fatherId, QString("0"));
        QCOMPARE(item.size, QString("40*30"));
        QCOMPARE(item.kind, 1);
        QCOMPARE(item.type, 7);
        QCOMPARE(item.fileUrl, QString("https://oss.example/s.tsr"));
        QCOMPARE(item.imageUrl, QString("https://oss.example/s.png"));
        QCOMPARE(item.projectId, 3);
        QCOMPARE(item.authority, 1);
        QVERIFY(item.linkedId.isEmpty());

        QJsonObject withDb = plain;
        // A dbFile object gives linkedId from its id and fills the four db fields.
        withDb.insert("dbFile", QJsonObject{{"id", 88}, {"ossFileUrl", "https://oss.example/d.xlsx"},
                                            {"fileName", "d"}, {"ext", "xlsx"}, {"hashValue", "h1"}});
        item = SaveOpenCloudDocumentDialog::readDocumentEntry(withDb);
        QCOMPARE(item.linkedId, QString("88"));
        QCOMPARE(item.dbUrl, QString("https://oss.example/d.xlsx"));
        QCOMPARE(item.dbName, QString("d"));
        QCOMPARE(item.dbExt, QString("xlsx"));
        QCOMPARE(item.dbHashValue, QString("h1"));

        QJsonObject shared = plain;
        shared.insert("keywords", "k-1");
        // Non-empty keywords with shareDb 1 and no labelCloudDbFile give linkedId "0" and empty db
        // fields; a labelCloudDbFile then supplies its id, and empty keywords leave linkedId empty
        // even with that object present.
        shared.insert("shareDb", 1);
        item = SaveOpenCloudDocumentDialog::readDocumentEntry(shared);
        QCOMPARE(item.linkedId, QString("0"));
        QVERIFY(item.dbUrl.isEmpty() && item.dbName.isEmpty() && item.dbExt.isEmpty() && item.dbHashValue.isEmpty());

        shared.insert("labelCloudDbFile", QJsonObject{{"id", 5}, {"fileName", "s"}});
        QCOMPARE(SaveOpenCloudDocumentDialog::readDocumentEntry(shared).linkedId, QString("5"));
        shared.insert("keywords", "");
        QVERIFY(SaveOpenCloudDocumentDialog::readDocumentEntry(shared).linkedId.isEmpty());
    }

    void plainEntryTakesTheDialogsSettings()
    {
        openDialog();
        m_dialog->setOpenSaveData(QVariant::fromValue(param(1, 3, 0, 1)));
        const QJsonObject entry{{"id", 31},          {"type", 2},      {"fileName", "logo"},
                                {"ossFileUrl", "u"}, {"ext", "png"},   {"hashValue", "h"}};
        // Id, name, URL, extension and hash come from the entry, but kind, imageCase, projectId
        // and shareType come from the last setOpenSaveData, so kind is 3 while the entry's type is
        // 2.
        const FileItemData item = m_dialog->readPlainEntry(entry);
        QCOMPARE(item.id, QString("31"));
        QCOMPARE(item.name, QString("logo"));
        QCOMPARE(item.fileUrl, QString("u"));
        QCOMPARE(item.extension, QString("png"));
        QCOMPARE(item.hashValue, QString("h"));
        QCOMPARE(item.kind, 3);
        QCOMPARE(item.imageCase, 1);
        QCOMPARE(item.projectId, 4);
        QCOMPARE(item.shareType, 2);
    }

    void sharedFolderChoice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        // Kinds 1 and 2 give both ids in order, kind 3 gives an empty list, and text that is not
        // JSON still emits once with an empty list; the dialog hides in every row.
        const QString two = R"([{"id":1,"fileName":"a"},{"id":2,"fileName":"b"}])";
        QTest::newRow("documents") << 1 << two << QStringList{"1", "2"};
        QTest::newRow("data files") << 2 << two << QStringList{"1", "2"};
        QTest::newRow("images give nothing") << 3 << two << QStringList{};
        QTest::newRow("not JSON") << 1 << "[{oops" << QStringList{};
    }

    void sharedFolderChoice()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        FakeCefPage *page = openDialog();
        m_dialog->setOpenSaveData(QVariant::fromValue(param(1, kind, 1)));
        m_dialog->show();
        QSignalSpy chosen(m_dialog.get(), &SaveOpenCloudDocumentDialog::multiOpenFileSignal);
        page->callMethod("openUploadShareFiles", {text});
        QCOMPARE(chosen.count(), 1);
        const auto files = chosen.first().first().value<QList<FileItemData>>();
        QStringList got;
        for (const FileItemData &file : files)
            got.append(file.id);
        QCOMPARE(got, ids);
        QVERIFY(!m_dialog->isVisible());
    }

    void requestResultsReachThePage()
    {
        FakeCefPage *page = openDialog();
        m_dialog->setOpenSaveData(QVariant::fromValue(param(1, 1)));
        OpenSaveRequestProc &hub = OpenSaveRequestProc::getInstance();
        QSignalSpy manager(&hub, &OpenSaveRequestProc::updateLabelManagerSignal);
        QSignalSpy opened(m_dialog.get(), &SaveOpenCloudDocumentDialog::openCloudFileSignal);
        // Kinds 1 to 4 each forward the text to the page under their own event name and kind 5
        // sends nothing there; three of the five results also raise updateLabelManagerSignal.
        for (int kind : {1, 2, 3, 4, 5})
            emit hub.myCloudResponseDataSignal(kind, QStringLiteral("r%1").arg(kind));
        QCOMPARE(eventNames(page), (QStringList{"setMycloudData", "setMycloudCreateFolderData",
                                                "setRenameFolderOrFileData", "setDeleteFolderOrFileData"}));
        QCOMPARE(eventText(page, 2), QString("r3"));
        QCOMPARE(manager.count(), 3);
        // Kind 9 carries a JSON object instead of text and makes the dialog emit
        // openCloudFileSignal.
        emit hub.myCloudResponseDataSignal(9, QJsonDocument::fromJson(kDocumentEntry).object());
        QCOMPARE(opened.count(), 1);
        page->events.clear();
        // Each of these hub signals gives exactly one page event, in the same order, with its text
        // as payload where it has one.
        emit hub.openSharedFolderListSignal(QStringLiteral("list"));
        emit hub.createNewFolderShareSignal(QStringLiteral("folder"));
        emit hub.reloadMySharedSignal();
        emit hub.updateMyCloudDataSignal();
        QCOMPARE(eventNames(page),
                 (QStringList{"setMySharedList", "setMyshareCreateFolderData", "reload", "setMyCloudDataUpdate"}));
        QCOMPARE(eventText(page, 0), QString("list"));
        QCOMPARE(eventText(page, 1), QString("folder"));
    }

    void theTokenNeverTravelsInTheAddress()
    {
        FakeCefPage *page = openDialog();
        // The page loads one URL that has a query string yet holds neither the fixture token nor a
        // "token=" parameter.
        QCOMPARE(page->urls.size(), 1);
        QVERIFY(!page->urls.first().contains(CloudFixture::Token));
        QVERIFY(!page->urls.first().contains("token="));
        QVERIFY(page->urls.first().contains("?"));
        // The token reaches the page only through setTokenCode events, one answering getTokenCode
        // and one after loginSucceed; after signing out, a third event goes out without it.
        page->callMethod("getTokenCode", {});
        m_dialog->loginSucceed();
        QCOMPARE(eventNames(page), (QStringList{"setTokenCode", "setTokenCode"}));
        QVERIFY(eventText(page, 1).contains(CloudFixture::Token));
        CloudFixture::signOut();
        m_dialog->logoutSucceed();
        QCOMPARE(page->events.size(), 3);
        QVERIFY(!eventText(page, 2).contains(CloudFixture::Token));
    }

    void offlineUntilTheCheckReportsThenOneView()
    {
        // Offline at construction, the dialog creates no view and shows the offline page.
        NetworkServer::getInstance()->setNetworkState(false);
        m_dialog = std::make_unique<SaveOpenCloudDocumentDialog>();
        QVERIFY(!m_dialog->view());
        QCOMPARE(m_dialog->pages()->currentIndex(), int(SaveOpenCloudDocumentDialog::OfflinePage));
        // Nothing reaches a page that is not there.
        m_dialog->loginSucceed();
        emit OpenSaveRequestProc::getInstance().reloadMySharedSignal();
        // The first online report creates the view; going offline again switches pages only, and
        // coming back reuses the same view without a second load, so its fake still holds one URL.
        m_dialog->networkStateChanged(true);
        openSaveView *view = m_dialog->view();
        QVERIFY(view);
        QCOMPARE(m_dialog->pages()->currentIndex(), int(SaveOpenCloudDocumentDialog::PagePage));
        m_dialog->networkStateChanged(false);
        QCOMPARE(m_dialog->pages()->currentIndex(), int(SaveOpenCloudDocumentDialog::OfflinePage));
        m_dialog->networkStateChanged(true);
        QCOMPARE(m_dialog->view(), view);
        QCOMPARE(FakeCefPage::of(view)->urls.size(), 1);
    }

    void aFailedLoadShowsTheOfflinePage()
    {
        FakeCefPage *page = openDialog();
        QCOMPARE(m_dialog->pages()->currentIndex(), int(SaveOpenCloudDocumentDialog::PagePage));
        // A load failure switches to the offline page, and an online report brings back the page
        // page.
        page->failLoading(-2, "failed", page->urls.first());
        QCOMPARE(m_dialog->pages()->currentIndex(), int(SaveOpenCloudDocumentDialog::OfflinePage));
        m_dialog->networkStateChanged(true);
        QCOMPARE(m_dialog->pages()->currentIndex(), int(SaveOpenCloudDocumentDialog::PagePage));
    }

    void ourPageIsTheDefaultBesideTheProgram()
    {
        openDialog();
        // The URL is an absolute path to the opensave page with a query string.
        const QString url = m_dialog->getOpenSaveViewUrl();
        QVERIFY2(url.contains("/templatelabel/opensave.html?"), qPrintable(url));
        QVERIFY(QDir::isAbsolutePath(url));
    }

private:
    FakeCefPage *openDialog()
    {
        m_dialog = std::make_unique<SaveOpenCloudDocumentDialog>();
        // Null when the dialog made no view, e.g. while offline.
        return m_dialog->view() ? FakeCefPage::of(m_dialog->view()) : nullptr;
    }

    CloudFixture &m_fixture = CloudFixture::shared();
    std::unique_ptr<SaveOpenCloudDocumentDialog> m_dialog;
};

TESSRA_TEST(SaveOpenDialogTest)
#include "SaveOpenDialogTest.moc"
