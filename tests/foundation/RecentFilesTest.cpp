/*
 * Exercises the recent-files list that IOManager stores as a JSON array in the settings folder.
 * The tests cover adding entries, the cap of fifty, removal, renaming the document on disk,
 * reading a damaged file, and clearing the list. init() empties the settings folder and makes a
 * new temporary documents folder before every test, so no entry or file carries over from one test
 * to the next. entry() builds a complete RecentFileInfo, and storedList() parses what
 * readRecentFiles() returns, so the checks look at the stored JSON.
 */
#include "SettingsFixture.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

namespace {

// id is set to the path, because removal and renaming look entries up by that value; the title is
// the base name of the path.
RecentFileInfo entry(const QString &path, const QString &time)
{
    RecentFileInfo info;
    info.add_time = time;
    info.file = path;
    info.id = path;
    info.image = "data:image/png;base64,AAAA";
    info.size = "40.00*30.00";
    info.title = baseNameOfPath(path);
    return info;
}

// Anything that does not parse as a JSON array gives an empty QJsonArray.
QJsonArray storedList()
{
    return QJsonDocument::fromJson(IOManager::instance()->readRecentFiles()).array();
}

QString recentFile()
{
    return SettingsFixture::file("recent.ini");
}

// Any content will do; the rename tests only need the file to exist.
void touch(const QString &path)
{
    SettingsFixture::writeText(path, "<Tessra/>");
}

} // namespace

class RecentFilesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_documents;

    // Gives a path under the current test's temporary folder; it is valid only after init() has
    // run.
    QString document(const QString &relative) const { return m_documents->filePath(relative); }

private slots:
    void init()
    {
        SettingsFixture::clear();
        // Assigning a new QTemporaryDir destroys the previous one, which deletes its files.
        m_documents = std::make_unique<QTemporaryDir>();
        QVERIFY(m_documents->isValid());
    }

    void entriesKeepTheirFieldsAndOrder()
    {
        RecentFileInfo first = entry("/labels/a.tsr", "2024-01-01 10:00:00");
        // CR and LF inside the data URL must be removed when the entry is stored, leaving ABCDEF.
        first.image = "data:image/png;base64,AB\r\nCD\nEF";
        IOManager::instance()->addRecentFile(first);
        IOManager::instance()->addRecentFile(entry("/labels/b.tsr", "2024-01-02 10:00:00"));
        // New entries are appended, so the first one added sits at index 0.
        const QJsonArray list = storedList();
        QCOMPARE(list.size(), 2);
        const QJsonObject stored = list.at(0).toObject();
        QCOMPARE(stored.value("add_time").toString(), QString("2024-01-01 10:00:00"));
        QCOMPARE(stored.value("file").toString(), QString("/labels/a.tsr"));
        QCOMPARE(stored.value("id").toString(), QString("/labels/a.tsr"));
        QCOMPARE(stored.value("image").toString(), QString("data:image/png;base64,ABCDEF"));
        QCOMPARE(stored.value("size").toString(), QString("40.00*30.00"));
        QCOMPARE(stored.value("title").toString(), QString("a"));
        // recentFilePaths takes the raw stored bytes and answers the file fields in stored order.
        QCOMPARE(IOManager::instance()->recentFilePaths(IOManager::instance()->readRecentFiles()),
                 QStringList({"/labels/a.tsr", "/labels/b.tsr"}));
    }

    void theFiftyFirstEntryReplacesTheOldest()
    {
        for (int i = 0; i < 50; ++i) {
            // Entry 17 is the oldest; the others are in no order.
            const int day = i == 17 ? 1 : 2 + (i * 7) % 20;
            IOManager::instance()->addRecentFile(
                entry(QString("/labels/%1.tsr").arg(i),
                      QString("2023-05-%1 08:00:00").arg(day, 2, 10, QChar('0'))));
        }
        QCOMPARE(storedList().size(), 50);
        IOManager::instance()->addRecentFile(entry("/labels/new.tsr", "2024-06-01 12:00:00"));
        const QJsonArray list = storedList();
        // The list stays at 50 because the new entry takes the slot of the oldest entry, index 17,
        // while its neighbours keep their places.
        QCOMPARE(list.size(), 50);
        QCOMPARE(list.at(17).toObject().value("file").toString(), QString("/labels/new.tsr"));
        QCOMPARE(list.at(16).toObject().value("file").toString(), QString("/labels/16.tsr"));
        QCOMPARE(list.at(18).toObject().value("file").toString(), QString("/labels/18.tsr"));
    }

    void withEveryEntryInTheFutureTheFirstIsReplaced()
    {
        // All fifty entries share one time, which is later than the new entry's time.
        for (int i = 0; i < 50; ++i)
            IOManager::instance()->addRecentFile(
                entry(QString("/labels/%1.tsr").arg(i), "2999-01-01 00:00:00"));
        IOManager::instance()->addRecentFile(entry("/labels/new.tsr", "2024-06-01 12:00:00"));
        const QJsonArray list = storedList();
        QCOMPARE(list.size(), 50);
        // With no entry older than another, the one replaced is at index 0.
        QCOMPARE(list.at(0).toObject().value("file").toString(), QString("/labels/new.tsr"));
    }

    void removeTakesOnlyTheFirstEntryOfAnId()
    {
        IOManager::instance()->addRecentFile(entry("/labels/a.tsr", "2024-01-01 10:00:00"));
        IOManager::instance()->addRecentFile(entry("/labels/b.tsr", "2024-01-01 11:00:00"));
        // Adding an id that is already present keeps both entries, so the list holds three.
        IOManager::instance()->addRecentFile(entry("/labels/a.tsr", "2024-01-01 12:00:00"));
        IOManager::instance()->removeRecentFile("/labels/a.tsr");
        const QJsonArray list = storedList();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).toObject().value("id").toString(), QString("/labels/b.tsr"));
        // The a entry that survives is the later one, at 12:00, so removal took only the first
        // match.
        QCOMPARE(list.at(1).toObject().value("add_time").toString(), QString("2024-01-01 12:00:00"));
    }

    // Renaming stays in the document's folder and keeps its extension, even
    // where the folder carries the document's own name.
    void renameMovesTheDocumentWithinItsFolder_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("plain folder") << "labels/box.tsr"
                                      << "crate"
                                      << "labels/crate.tsr";
        QTest::newRow("folder of the same name") << "box/box.tsr"
                                                 << "crate"
                                                 << "box/crate.tsr";
        // The whole base name boxbox is replaced by crate, and the folder named box is left alone.
        QTest::newRow("name repeated in itself") << "box/boxbox.tsr"
                                                 << "crate"
                                                 << "box/crate.tsr";
        // Only the text after the last dot is kept as the extension, so b.c becomes d.
        QTest::newRow("dots in the name") << "labels/b.c.tsr"
                                          << "d"
                                          << "labels/d.tsr";
        // Without an extension, none is added.
        QTest::newRow("no extension") << "labels/box"
                                      << "crate"
                                      << "labels/crate";
    }

    void renameMovesTheDocumentWithinItsFolder()
    {
        QFETCH(QString, original);
        QFETCH(QString, title);
        QFETCH(QString, renamed);
        // Creates the document's folder under the temporary root.
        QVERIFY(QDir().mkpath(QFileInfo(document(original)).path()));
        touch(document(original));
        IOManager::instance()->addRecentFile(entry(document(original), "2024-01-01 10:00:00"));

        // The return value is the new full path; an empty string means the rename was refused.
        QCOMPARE(IOManager::instance()->modifyRecentFile(document(original), title), document(renamed));
        QVERIFY(QFile::exists(document(renamed)));
        QVERIFY(!QFile::exists(document(original)));
        const QJsonObject stored = storedList().at(0).toObject();
        QCOMPARE(stored.value("file").toString(), document(renamed));
        QCOMPARE(stored.value("id").toString(), document(renamed));
        QCOMPARE(stored.value("title").toString(), title);
        // add_time is refreshed on rename; the text comparison works because both timestamps share
        // one fixed-width format.
        QVERIFY(stored.value("add_time").toString() > QString("2024-01-01 10:00:00"));
    }

    void renameOntoAnotherDocumentIsRefused()
    {
        QVERIFY(QDir().mkpath(document("labels")));
        touch(document("labels/box.tsr"));
        SettingsFixture::writeText(document("labels/crate.tsr"), "the other document");
        IOManager::instance()->addRecentFile(entry(document("labels/box.tsr"), "2024-01-01 10:00:00"));
        // A title that would land on an existing file is refused; the other file keeps its
        // content, the original stays, and the stored title is unchanged.
        QCOMPARE(IOManager::instance()->modifyRecentFile(document("labels/box.tsr"), "crate"), QString());
        QCOMPARE(SettingsFixture::readText(document("labels/crate.tsr")), QByteArray("the other document"));
        QVERIFY(QFile::exists(document("labels/box.tsr")));
        QCOMPARE(storedList().at(0).toObject().value("title").toString(), QString("box"));
    }

    void titlesThatAreNotPlainFileNamesAreRefused_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("separator") << "../elsewhere/crate";
        QTest::newRow("parent") << "..";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("control character") << QString("cr\nate");
        // An empty title is refused as well.
        QTest::newRow("empty") << QString();
    }

    void titlesThatAreNotPlainFileNamesAreRefused()
    {
        QFETCH(QString, title);
        QVERIFY(QDir().mkpath(document("labels")));
        touch(document("labels/box.tsr"));
        IOManager::instance()->addRecentFile(entry(document("labels/box.tsr"), "2024-01-01 10:00:00"));
        QCOMPARE(IOManager::instance()->modifyRecentFile(document("labels/box.tsr"), title), QString());
        QVERIFY(QFile::exists(document("labels/box.tsr")));
        // The folder still holds only the original file, so nothing was created beside it.
        QCOMPARE(QDir(document("labels")).entryList(QDir::Files), QStringList({"box.tsr"}));
        QCOMPARE(storedList().at(0).toObject().value("id").toString(), document("labels/box.tsr"));
    }

    void renamingAMissingDocumentChangesNothing()
    {
        IOManager::instance()->addRecentFile(entry(document("labels/gone.tsr"), "2024-01-01 10:00:00"));
        const QJsonArray before = storedList();
        // When the document no longer exists, the rename is refused and the stored JSON stays
        // exactly as it was.
        QCOMPARE(IOManager::instance()->modifyRecentFile(document("labels/gone.tsr"), "crate"), QString());
        QCOMPARE(storedList(), before);
    }

    void renamingAnUnknownIdRewritesTheListUnchanged()
    {
        IOManager::instance()->addRecentFile(entry("/labels/a.tsr", "2024-01-01 10:00:00"));
        const QJsonArray before = storedList();
        // An id that is not in the list gives an empty result and a stored list equal to before.
        QCOMPARE(IOManager::instance()->modifyRecentFile("/labels/other.tsr", "crate"), QString());
        QCOMPARE(storedList(), before);
    }

    void aListThatIsNotJsonReadsAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("this is not json");
        QTest::newRow("cut off") << QByteArray("[{\"file\": \"/a.tsr\"");
        // A JSON object, rather than an array, is also read as no list.
        QTest::newRow("an object") << QByteArray("{\"file\": \"/a.tsr\"}");
        // The explicit size of 4 keeps QByteArray from stopping at the leading NUL byte.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe[", 4);
        QTest::newRow("empty") << QByteArray();
    }

    void aListThatIsNotJsonReadsAsEmpty()
    {
        QFETCH(QByteArray, content);
        SettingsFixture::writeText(recentFile(), content);
        QCOMPARE(IOManager::instance()->recentFilePaths(IOManager::instance()->readRecentFiles()),
                 QStringList());
        IOManager::instance()->addRecentFile(entry("/labels/a.tsr", "2024-01-01 10:00:00"));
        // The damaged content is replaced by a new list of one, not added to.
        QCOMPARE(storedList().size(), 1);
    }

    void entriesOfTheWrongShapeAreSkipped()
    {
        // There are nine elements in all; only objects whose file field is a string are listed,
        // even when their id is not a string.
        SettingsFixture::writeText(recentFile(), R"([1, "text", null, [], {"file": 5}, {"title": "x"},
            {"file": "/labels/good.tsr", "id": "/labels/good.tsr", "add_time": "2024-01-01 10:00:00"},
            {"file": {"nested": true}}, {"file": "/labels/second.tsr", "id": 7}])");
        QCOMPARE(IOManager::instance()->recentFilePaths(IOManager::instance()->readRecentFiles()),
                 QStringList({"/labels/good.tsr", "/labels/second.tsr"}));
        // Removal finds good.tsr by its id among the malformed elements.
        IOManager::instance()->removeRecentFile("/labels/good.tsr");
        QCOMPARE(IOManager::instance()->recentFilePaths(IOManager::instance()->readRecentFiles()),
                 QStringList({"/labels/second.tsr"}));
        QCOMPARE(IOManager::instance()->modifyRecentFile("/labels/none.tsr", "x"), QString());
        IOManager::instance()->addRecentFile(entry("/labels/a.tsr", "2024-01-01 10:00:00"));
        // Nine is the nine original elements, less the removed good entry, plus the new one, so
        // malformed elements are kept in the file rather than dropped.
        QCOMPARE(storedList().size(), 9);
    }

    void clearDeletesTheList()
    {
        IOManager::instance()->addRecentFile(entry("/labels/a.tsr", "2024-01-01 10:00:00"));
        QVERIFY(QFile::exists(recentFile()));
        IOManager::instance()->clearRecentFiles();
        QVERIFY(!QFile::exists(recentFile()));
        // After clearing, readRecentFiles answers an empty byte array.
        QCOMPARE(IOManager::instance()->readRecentFiles(), QByteArray());
    }
};

TESSRA_TEST(RecentFilesTest)
#include "RecentFilesTest.moc"
