/*
 * Tests the process-wide DatabaseManager singleton as it loads a source id's file in full, shows a
 * temporary preview, reloads, deletes data and switches the first row between field names and
 * data. Each test reaches the singleton through registry(), and cleanup destroys it after every
 * test, so no parser or preview carries over. Full loads finish asynchronously: loadAndWait starts
 * one and spins the event loop until loadDatabaseFinishedSignal arrives. Some checks also confirm
 * that loading leaves the source file's bytes and modification time unchanged and leaves no
 * working copies behind.
 */
#include "DataFiles.h"
#include "DatabaseManager.h"
#include "Parser.h"
#include "TestRegistry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

// Every test registers its data under this one id, so reuse is only safe because cleanup destroys
// the registry between tests.
const QString id = QStringLiteral("label-1");

// SHA-256 of the whole file, compared before and after a load to show the source file was only
// read.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// The registry's tables, its signals and the thread they come on.
class RegistryTest : public QObject
{
    Q_OBJECT

private:
    // Looked up on each call rather than stored, because cleanup destroys the instance after every
    // test.
    DatabaseManager *registry() const { return DatabaseManager::instance(); }

    // Loads and waits for the finish; false when none came.
    bool loadAndWait(const QString &path, int flag = 1)
    {
        // The spy must exist before the load starts, or a finish that arrives during the call
        // would go uncounted.
        QSignalSpy finished(registry(), &DatabaseManager::loadDatabaseFinishedSignal);
        // A nonzero result means the load was refused, as with -1 for a missing file, so no finish
        // will follow and waiting would only burn the full timeout.
        if (registry()->loadDbFileSlot(id, path, 0, flag) != 0)
            return false;
        // wait runs the event loop, so queued signals from the parse can arrive; it gives false
        // after 20000 ms without one.
        return finished.wait(20000);
    }

private slots:
    // Stops the whole run early if the test data folder cannot be found.
    void initTestCase() { QVERIFY(!DataFiles::folder().isEmpty()); }
    void cleanup() { DatabaseManager::destroyInstance(); }

    void fullLoadFinishesOnTheGuiThread()
    {
        const QString path = DataFiles::path("table.xlsx");
        const QByteArray digest = digestOf(path);
        const QDateTime modified = QFileInfo(path).lastModified();
        QList<QThread *> threads;
        QStringList order;
        // Each lambda records the thread it runs on and its place in the order, so the test can
        // compare delivery order and thread for both signals.
        connect(registry(), &DatabaseManager::buttonAsh, this, [&](int state) {
            threads.append(QThread::currentThread());
            order.append(QString("buttonAsh %1").arg(state));
        });
        connect(registry(), &DatabaseManager::loadDatabaseFinishedSignal, this,
                [&](const QString &sourceId, const QString &file) {
                    threads.append(QThread::currentThread());
                    order.append(sourceId + ' ' + QFileInfo(file).fileName());
                });
        QVERIFY(loadAndWait(path));
        // The buttons are enabled (state 1) before the finish signal arrives, and the finish
        // carries the source id and the file's path.
        QCOMPARE(order, (QStringList{"buttonAsh 1", id + " table.xlsx"}));
        // Both signals arrive on the test's own thread, the one running the event loop.
        QCOMPARE(threads, (QList<QThread *>{QThread::currentThread(), QThread::currentThread()}));
        // The load stopped at the read limit, which isCutAtLimit confirms, and the record count is
        // one below Parser::fullReadLimit.
        QCOMPARE(registry()->getRecordCount(id), Parser::fullReadLimit - 1);
        QCOMPARE(registry()->getColumnCount(id), DataFiles::tableColumns);
        QVERIFY(registry()->isCutAtLimit(id));
        QCOMPARE(DatabaseManager::readLineLimit(), 20000);
        QCOMPARE(registry()->getFileType(id), int(Parser::XlsxFile));
        QCOMPARE(registry()->getSheetList(id), QStringList{"Table"});
        QCOMPARE(registry()->getSheetName(id), QString("Table"));
        QVERIFY(registry()->dataFileExists(id));
        // A load must leave no working copies, and neither the content digest nor the modification
        // time of the source may change.
        QVERIFY(DataFiles::workingCopies().isEmpty());
        QCOMPARE(digestOf(path), digest);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }

    void missingFileLeavesThePreview()
    {
        // A preview is set up first, so the test can show that failed full loads leave it in
        // place.
        QCOMPARE(registry()->loadTempDbFileSlot(id, DataFiles::path("sheets.xlsx")), 0);
        Parser *preview = registry()->getTempParser(id);
        QVERIFY(preview);
        // A missing file and a directory are both refused at once with -1.
        QCOMPARE(registry()->loadDbFileSlot(id, DataFiles::path("missing.txt")), -1);
        QCOMPARE(registry()->loadDbFileSlot(id, DataFiles::folder()), -1);
        // The preview pointer is unchanged and no full parser exists, so the refused loads touched
        // neither.
        QCOMPARE(registry()->getTempParser(id), preview);
        QVERIFY(!registry()->getParser(id));
    }

    void previewSignalsBeforeItReturns()
    {
        QSignalSpy preview(registry(), &DatabaseManager::addTempDbDataSignal);
        QCOMPARE(registry()->loadTempDbFileSlot(id, DataFiles::path("sheets.xls"), 1, 0), 0);
        // The count is already 1 when the call returns, so the preview signal is emitted
        // synchronously inside loadTempDbFileSlot.
        QCOMPARE(preview.count(), 1);
        // Argument 0 carries column values keyed by column number as a string, and argument 2
        // carries the sheet names.
        const auto columns = preview.first().at(0).value<QMap<QString, QStringList>>();
        QCOMPARE(columns.value("1").first(), QString("Second-1-1"));
        QCOMPARE(preview.first().at(2).toStringList(), (QStringList{"First", "Second", "Lower"}));
        // A preview creates no full parser and leaves the full column data empty.
        QVERIFY(!registry()->getParser(id));
        QCOMPARE(registry()->getMapColumnData(id), (QMap<QString, QStringList>()));
    }

    void secondLoadWhileParsingIsIgnored()
    {
        QSignalSpy finished(registry(), &DatabaseManager::loadDatabaseFinishedSignal);
        QCOMPARE(registry()->loadDbFileSlot(id, DataFiles::path("table.txt")), 0);
        Parser *parser = registry()->getParser(id);
        // A second load sent while the first parse is still running is accepted with 0, yet the
        // existing parser stays in place.
        QCOMPARE(registry()->loadDbFileSlot(id, DataFiles::path("values.xlsx")), 0);
        QCOMPARE(registry()->getParser(id), parser);
        QVERIFY(finished.wait(20000));
        // The extra 100 ms gives a second finish time to arrive if one was queued.
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        // The field names come from table.txt, so values.xlsx was never loaded.
        QCOMPARE(registry()->getFieldNameList(id).first(), QString("name1"));
    }

    void sameTypeReusesTheParserOtherTypeReplacesIt()
    {
        QVERIFY(loadAndWait(DataFiles::path("table.txt")));
        // The serial tells whether the parser object is the same one, independent of address
        // reuse.
        const quint64 parser = registry()->getParser(id)->serial();
        QVERIFY(loadAndWait(DataFiles::write("other.txt", "x,y\n1,2\n")));
        QCOMPARE(registry()->getParser(id)->serial(), parser);
        // "x,y" is the header and "1,2" the only record, so the count is 1, which shows the reused
        // parser read the new file.
        QCOMPARE(registry()->getRecordCount(id), 1);
        QCOMPARE(registry()->loadDbFileSlot(id, DataFiles::path("values.xlsx")), 0);
        // A file of another type replaces the parser before the call returns, without waiting for
        // the finish.
        QVERIFY(registry()->getParser(id)->serial() != parser);
        QVERIFY(registry()->getMapColumnData(id).isEmpty()); // the old columns are gone at once
    }

    void deleteDataClearsTheViews_data()
    {
        // true deletes only the preview; false deletes the full data as well.
        QTest::addColumn<bool>("isTmpDb");
        QTest::newRow("preview only") << true;
        QTest::newRow("both") << false;
    }

    void deleteDataClearsTheViews()
    {
        QFETCH(bool, isTmpDb);
        QVERIFY(loadAndWait(DataFiles::path("sheets.xlsx")));
        QCOMPARE(registry()->loadTempDbFileSlot(id, DataFiles::path("sheets.xlsx")), 0);
        QStringList order;
        connect(registry(), &DatabaseManager::buttonAsh, this, [&](int s) { order << QString("ash %1").arg(s); });
        connect(registry(), &DatabaseManager::datapathChanged, this, [&](const QString &p) { order << "path " + p; });
        connect(registry(), &DatabaseManager::excelPages, this,
                [&](const QStringList &pages) { order << QString("pages %1").arg(pages.size()); });
        connect(registry(), &DatabaseManager::clearTableViewDataSignal, this, [&] { order << "clear"; });
        registry()->deleteData(id, QString(), isTmpDb);
        // deleteData emits in this order: grey out the buttons, an empty data path, zero pages,
        // then clear the table.
        QCOMPARE(order, (QStringList{"ash 0", "path ", "pages 0", "clear"}));
        QVERIFY(!registry()->getTempParser(id));
        // The full parser survives only in the preview-only case.
        QCOMPARE(registry()->getParser(id) != nullptr, isTmpDb);
    }

    void firstRowSwitchOnTheConfirmedSource()
    {
        QSignalSpy updated(registry(), &DatabaseManager::updateTableViewFieldSignal);
        // Before any load there is no source to switch, so nothing is emitted.
        registry()->setContainFirstRowField(id, QString(), 0, true);
        QCOMPARE(updated.count(), 0);
        QVERIFY(loadAndWait(DataFiles::write("switch.txt", "a,b\n1,2\n3,4\n")));
        registry()->setContainFirstRowField(id, QString(), 0, true);
        QCOMPARE(updated.count(), 1);
        // Argument 0 is now false, and the names in argument 2 become generated "$$Field$$n" ones,
        // because the former header line "a,b" is treated as data.
        QCOMPARE(updated.first().at(0).toBool(), false);
        QCOMPARE(updated.first().at(2).toStringList(), (QStringList{"$$Field$$1", "$$Field$$2"}));
        // With "a,b" now a record, three lines give three records, and column "1" reads a, 1, 3.
        QCOMPARE(registry()->getRecordCount(id), 3);
        QCOMPARE(registry()->getMapColumnData(id).value("1"), (QStringList{"a", "1", "3"}));
    }

    void reloadNeedsACurrentSource()
    {
        // No current source has been set yet, so a reload is refused.
        QCOMPARE(registry()->reloadDbFile(), -1);
        const QString path = DataFiles::write("reload.txt", "a\n1\n");
        QCOMPARE(registry()->loadDbFileFromDdlSlot(id, path), 0);
        // Loading through this slot also makes id the current source that reloadDbFile uses.
        QCOMPARE(registry()->getCurrentId(), id);
        // The spy is created after the call and still catches the finish, so the finish is
        // delivered later through the event loop.
        QSignalSpy finished(registry(), &DatabaseManager::loadDatabaseFinishedSignal);
        QVERIFY(finished.wait(20000));
        QFile::remove(path);
        QVERIFY(!registry()->dataFileExists(id));
        // Once the file is gone, dataFileExists is false and reload refuses with -1.
        QCOMPARE(registry()->reloadDbFile(), -1);
        DataFiles::write("reload.txt", "a\n1\n2\n");
        // The rewritten file has a header and two records, and the reload parses it again, giving
        // a count of 2.
        QCOMPARE(registry()->reloadDbFile(), 0);
        QVERIFY(finished.wait(20000));
        QCOMPARE(registry()->getRecordCount(id), 2);
    }

    void parseWithoutColumnsGreysTheButtons()
    {
        QSignalSpy ash(registry(), &DatabaseManager::buttonAsh);
        // Three blank lines produce no columns, so the only buttonAsh emitted carries 0 and the
        // buttons are greyed out.
        QVERIFY(loadAndWait(DataFiles::write("blank.txt", "\n\n\n")));
        QCOMPARE(ash.count(), 1);
        QCOMPARE(ash.first().at(0).toInt(), 0);
        // An unknown id gives an empty map and file type 0 instead of failing.
        QVERIFY(registry()->getMapColumnData("unknown").isEmpty());
        QCOMPARE(registry()->getFileType("unknown"), 0);
    }

    void removedParserSendsNothing()
    {
        QSignalSpy finished(registry(), &DatabaseManager::loadDatabaseFinishedSignal);
        QCOMPARE(registry()->loadDbFileSlot(id, DataFiles::path("table.xls")), 0);
        // The parser is removed while its parse is still running, and its finish must never be
        // emitted.
        registry()->removeParser(id);
        QCOMPARE(registry()->loadDbFileSlot("other", DataFiles::path("sheets.xlsx")), 0);
        QVERIFY(finished.wait(20000));
        // The extra 200 ms lets a late finish from the removed parser arrive if one were coming.
        QTest::qWait(200);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toString(), QString("other"));
        // No working copies remain, including any from the parse that was cut off.
        QVERIFY(DataFiles::workingCopies().isEmpty());
    }
};
TESSRA_TEST(RegistryTest)

#include "RegistryTest.moc"
