/*
 * Tests the records for cloud entries: mapping an extension to a kind, default values, round trips
 * through QVariant, copying into a download record, and a list crossing threads over a queued
 * connection. filledItem gives every field a distinct value for its index, and sameItem compares
 * all of them, so a field dropped by any copy shows as a mismatch.
 */
#include "DownLoadFileInfo.h"
#include "FileItemData.h"
#include "TestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

namespace {

// Sends a list of picked entries to a receiver living on another thread.
class ListSender : public QObject
{
    Q_OBJECT
signals:
    void multiOpenFileSignal(const QList<FileItemData> &items);
};

class ListReceiver : public QObject
{
    Q_OBJECT
public:
    QList<FileItemData> received;
    // Atomic because the slot writes it on the worker thread while the test thread polls it.
    std::atomic<QThread *> receivedOn{nullptr};
public slots:
    void uploadFileFromMyCloudSlot(const QList<FileItemData> &items)
    {
        received = items;
        // Stored after received is assigned, so once the test thread sees this thread through the
        // atomic, the list assignment is visible to it too.
        receivedOn = QThread::currentThread();
    }
};

FileItemData filledItem(int n)
{
    FileItemData item;
    item.id = QString::number(100 + n);
    item.fatherId = QStringLiteral("7");
    // Mixes in non-ASCII text so a copy that mangles encoding fails the comparison.
    item.name = QStringLiteral("Shelf %1 货架").arg(n);
    item.imageUrl = QStringLiteral("https://127.0.0.1/img/%1.png").arg(n);
    item.size = QStringLiteral("60*40");
    item.fileUrl = QStringLiteral("https://127.0.0.1/files/%1.tsr").arg(n);
    item.extension = QStringLiteral("tsr");
    item.time = QStringLiteral("2026-12-17 09:00:00");
    item.hashValue = QStringLiteral("h%1").arg(n);
    item.reservedText = QStringLiteral("r%1").arg(n);
    item.keywords = QStringLiteral("k");
    item.imageCase = 1;
    item.kind = FileType::CloudDocument;
    item.shareType = 2;
    item.type = 3;
    item.projectId = 4;
    // Nonzero, unlike the default of 0, so a copy that leaves it unset is caught.
    item.authority = 10000;
    item.linkedId = QStringLiteral("db%1").arg(n);
    item.dbUrl = QStringLiteral("https://127.0.0.1/files/d.xlsx");
    item.dbName = QStringLiteral("d");
    item.dbExt = QStringLiteral("xlsx");
    item.dbHashValue = QStringLiteral("dh");
    return item;
}

bool sameItem(const FileItemData &a, const FileItemData &b)
{
    return a.id == b.id && a.fatherId == b.fatherId && a.name == b.name && a.imageUrl == b.imageUrl &&
           a.size == b.size && a.fileUrl == b.fileUrl && a.extension == b.extension && a.time == b.time &&
           a.hashValue == b.hashValue && a.reservedText == b.reservedText && a.keywords == b.keywords &&
           a.imageCase == b.imageCase && a.kind == b.kind && a.shareType == b.shareType && a.type == b.type &&
           a.projectId == b.projectId && a.authority == b.authority && a.linkedId == b.linkedId &&
           a.dbUrl == b.dbUrl && a.dbName == b.dbName && a.dbExt == b.dbExt && a.dbHashValue == b.dbHashValue;
}

} // namespace

// The records that carry cloud entries between pages, dialogs and downloads.
class CloudFileRecordTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows show the match ignores case (TSR, Xlsx, JPG), that xls, xlsx and txt count as
    // databases, and that jpeg, csv and an empty extension all fall back to Folder.
    void extensionGivesTheKind_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("kind");
        QTest::newRow("tsr") << "tsr" << int(FileType::CloudDocument);
        QTest::newRow("TSR upper case") << "TSR" << int(FileType::CloudDocument);
        QTest::newRow("xls") << "xls" << int(FileType::CloudDatabase);
        QTest::newRow("xlsx") << "Xlsx" << int(FileType::CloudDatabase);
        QTest::newRow("txt") << "txt" << int(FileType::CloudDatabase);
        QTest::newRow("png") << "png" << int(FileType::CloudImageFile);
        QTest::newRow("jpg") << "JPG" << int(FileType::CloudImageFile);
        QTest::newRow("jpeg is not kept") << "jpeg" << int(FileType::Folder);
        QTest::newRow("csv") << "csv" << int(FileType::Folder);
        QTest::newRow("no extension") << "" << int(FileType::Folder);
    }
    void extensionGivesTheKind()
    {
        QFETCH(QString, extension);
        QFETCH(int, kind);
        QCOMPARE(FileType::kindOfExtension(extension), kind);
    }

    void defaultsAreEmpty()
    {
        const FileItemData item;
        QCOMPARE(item.kind, int(FileType::Folder));
        QVERIFY(item.id.isEmpty() && item.name.isEmpty() && item.fileUrl.isEmpty());
        QCOMPARE(item.authority, 0);
        const DownLoadFileInfo info;
        QCOMPARE(info.kind, 0);
        QVERIFY(info.name.isEmpty() && info.url.isEmpty() && info.linkedId.isEmpty());
        QCOMPARE(info.imageCase, 0);
    }

    // Any variant not holding a FileItemData gives the default record, even a map with matching
    // keys or a DownLoadFileInfo with fields set.
    void variantOfAnotherTypeGivesADefaultRecord_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("invalid") << QVariant();
        QTest::newRow("text") << QVariant(QStringLiteral("https://127.0.0.1/files/1.tsr"));
        QTest::newRow("number") << QVariant(3);
        QTest::newRow("map") << QVariant(QVariantMap{{"id", "5"}, {"name", "x"}, {"kind", 1}});
        DownLoadFileInfo download;
        download.kind = 2;
        download.name = "n";
        QTest::newRow("download record") << QVariant::fromValue(download);
    }
    void variantOfAnotherTypeGivesADefaultRecord()
    {
        QFETCH(QVariant, value);
        QVERIFY(sameItem(FileItemData::fromVariant(value), FileItemData()));
    }

    void variantOfTheRecordGivesItBack()
    {
        const FileItemData item = filledItem(1);
        QVERIFY(sameItem(FileItemData::fromVariant(QVariant::fromValue(item)), item));
    }

    // Only these fields carry over, and the item's fileUrl becomes the download's url.
    void downloadRecordTakesTheNamedFields()
    {
        const FileItemData item = filledItem(2);
        const DownLoadFileInfo info = downloadInfoOf(item);
        QCOMPARE(info.kind, item.kind);
        QCOMPARE(info.name, item.name);
        QCOMPARE(info.id, item.id);
        QCOMPARE(info.extension, item.extension);
        QCOMPARE(info.url, item.fileUrl);
        QCOMPARE(info.reservedText, item.reservedText);
        QCOMPARE(info.hashValue, item.hashValue);
        QCOMPARE(info.linkedId, item.linkedId);
        QCOMPARE(info.imageCase, item.imageCase);
    }

    // A lookup by name must succeed, since string-based connects resolve argument types by the
    // spelled name, and the list's name must map to the same id as its template type.
    void metaTypesAreKnownByName()
    {
        for (const char *name : {"FileItemData", "DownLoadFileInfo", "QList<FileItemData>"})
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
        QCOMPARE(QMetaType::type("QList<FileItemData>"), qMetaTypeId<QList<FileItemData>>());
    }

    void aQueuedListArrivesWhole()
    {
        ListSender sender;
        ListReceiver receiver;
        QThread thread;
        // The receiver lives on the worker thread, so the queued slot runs there and the list is
        // copied across through its registered type.
        receiver.moveToThread(&thread);
        thread.start();
        // By name, as the dialogs connect it: a queued argument needs its type
        // registered under the name the signature spells.
        QVERIFY(connect(&sender, SIGNAL(multiOpenFileSignal(QList<FileItemData>)), &receiver,
                        SLOT(uploadFileFromMyCloudSlot(QList<FileItemData>)), Qt::QueuedConnection));
        const QList<FileItemData> items{filledItem(1), filledItem(2), filledItem(3)};
        emit sender.multiOpenFileSignal(items);
        // Polls until the slot has run on the worker thread; a failed type lookup would leave it
        // unset and time out.
        QTRY_VERIFY(receiver.receivedOn == &thread);
        // The thread is stopped and joined before received is read, so the comparisons below never
        // race the slot.
        thread.quit();
        QVERIFY(thread.wait(5000));
        QCOMPARE(receiver.received.size(), 3);
        for (int i = 0; i < items.size(); ++i)
            QVERIFY(sameItem(receiver.received.at(i), items.at(i)));
    }
};

TESSRA_TEST(CloudFileRecordTest)
#include "CloudFileRecordTest.moc"
