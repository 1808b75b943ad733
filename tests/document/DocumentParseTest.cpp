/*
 * Tests how IOManager turns XML documents into labels. The cases cover which version attribute
 * chooses the paper resolutions and the reader, which documents are refused, and where shared
 * fields may stand. They also cover how meta map keys set paper properties, cloud downloads and
 * data-file loading, which unit spacings are read in, how version 2 items are read, and how cloud
 * file names stay inside their folder. Most tests build text with documentText and pass it to
 * parse, which makes a QDomDocument and hands it to parseXmlDocument with kLocalMeta unless other
 * meta is given. Each test reads the result through its own DocumentTabs, via the tab count and
 * the last paper.
 */
#include "BarcodeItem.h"
#include "DatabaseManager.h"
#include "DocumentTabs.h"
#include "DownLoadFileInfo.h"
#include "GroupItem.h"
#include "IOManager.h"
#include "LineItem.h"
#include "NetworkServer.h"
#include "PaperLimits.h"
#include "ShareFieldProperty.h"
#include "TestRegistry.h"
#include "TextItem.h"

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <sys/stat.h>

namespace {

QDomDocument documentOf(const QString &text)
{
    QDomDocument document;
    // Test text that is not well-formed XML stops the whole run at once, since no parse result
    // could be checked from it.
    if (!document.setContent(text))
        qFatal("bad test document");
    return document;
}

// A document of the version attribute given (e.g. version='3.2.5').
QString documentText(const QString &rootAttributes, const QString &paperAttributes, const QString &inside)
{
    // The root always carries source='pc' and the paper is always 40 by 30. For example, a
    // version='3.2.5' root with empty paper attributes and an empty labelobjects gives a paper
    // element of w='40' h='30' holding only labelobjects.
    return QStringLiteral("<Tessra %1 source='pc'><paper w='40' h='30' %2>%3</paper></Tessra>")
        .arg(rootAttributes, paperAttributes, inside);
}

// Meta with docType 0, a file name and a path as id; parse uses it when a test gives no meta.
const QVariantMap kLocalMeta{{"docType", 0}, {"fileName", "a"}, {"id", "/labels/a.tsr"}};

QList<BaseItem *> labelItemsOf(const QGraphicsItem *parent)
{
    QList<BaseItem *> items;
    // Only direct children that are BaseItem count, so members of a group are not listed and other
    // graphics children are skipped.
    for (QGraphicsItem *child : parent->childItems())
        if (auto *item = dynamic_cast<BaseItem *>(child))
            items.append(item);
    return items;
}

bool parse(const QString &text, const QVariantMap &meta = kLocalMeta)
{
    return IOManager::instance()->parseXmlDocument(documentOf(text), meta);
}

} // namespace

class DocumentParseTest : public QObject
{
    Q_OBJECT

private slots:
    void versionPicksResolutionAndReader_data()
    {
        // Rows expect either the fixed pair of 102 dpi for the paper and 96 for fonts, or the
        // system dpi for both.
        const double screen = UnitConversion::getSystemDpi();
        QTest::addColumn<QString>("root");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("fontdpi");
        QTest::addColumn<bool>("olderReader");
        // Versions 3.1.1 and 2.0.1 get the fixed pair, while 3.1.2 and later, and also 2.0, get
        // the system value. The 10.0.0 row shows that versions compare as numbers, not as text.
        QTest::newRow("3.1.1") << "version='3.1.1'" << 102.0 << 96.0 << false;
        QTest::newRow("3.1.2") << "version='3.1.2'" << screen << screen << false;
        QTest::newRow("10.0.0") << "version='10.0.0'" << screen << screen << false;
        QTest::newRow("2.0") << "version='2.0'" << screen << screen << true;
        QTest::newRow("2.0.1") << "version='2.0.1'" << 102.0 << 96.0 << true;
        // With only the capitalised Version attribute, both rows get the fixed pair, while the
        // reader still follows the number: the older one for 2.0.2 and the current one for 3.2.5.
        QTest::newRow("Version 2.0.2 only") << "Version='2.0.2'" << 102.0 << 96.0 << true;
        QTest::newRow("Version 3.2.5 only") << "Version='3.2.5'" << 102.0 << 96.0 << false;
    }
    void versionPicksResolutionAndReader()
    {
        QFETCH(QString, root);
        QFETCH(double, dpi);
        QFETCH(double, fontdpi);
        QFETCH(bool, olderReader);
        DocumentTabs tabs;
        // Each document holds an empty labelobjects and a stored zoom factor of 3, and must open
        // exactly one tab.
        QVERIFY(parse(documentText(root, "zoomfactor='3'", "<labelobjects/>")));
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(tabs.lastPaper()->property("dpi").toDouble(), dpi);
        QCOMPARE(tabs.lastPaper()->property("fontdpi").toDouble(), fontdpi);
        // Only the older reader keeps the stored zoom; the current one fits it.
        QCOMPARE(tabs.lastPaper()->zoomfactor() == 3.0, olderReader);
    }

    void refusedAndEmptyDocumentsOpenNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("meta");
        // The refused rows are version 1.0, an empty meta map, a paper without labelobjects, a
        // root without paper, and groups nested 100 deep.
        QTest::newRow("version 1.0") << documentText("version='1.0'", "", "<labelobjects/>") << kLocalMeta;
        QTest::newRow("empty meta") << documentText("version='3.2.5'", "", "<labelobjects/>") << QVariantMap();
        QTest::newRow("no labelobjects")
            << documentText("version='3.2.5'", "", "<sharedfields><fieldlist/></sharedfields>") << kLocalMeta;
        QTest::newRow("no paper") << QStringLiteral("<Tessra version='3.2.5'/>") << kLocalMeta;
        // Builds 100 group openings (itemtype 11 with an objects list), then the 100 matching
        // closings, so the text stays well-formed.
        QString nested;
        for (int depth = 0; depth < 100; ++depth)
            nested += QStringLiteral("<drawobj itemtype='11' l='1' t='1' w='20' h='20'><objects>");
        for (int depth = 0; depth < 100; ++depth)
            nested += QStringLiteral("</objects></drawobj>");
        QTest::newRow("groups nested 100 deep")
            << documentText("version='3.2.5'", "", "<labelobjects>" + nested + "</labelobjects>") << kLocalMeta;
    }
    void refusedAndEmptyDocumentsOpenNothing()
    {
        QFETCH(QString, text);
        QFETCH(QVariantMap, meta);
        DocumentTabs tabs;
        QVERIFY(!parse(text, meta));
        QCOMPARE(tabs.count(), 0);
    }

    void sharedFieldsAttachWhereverTheyStand_data()
    {
        QTest::addColumn<QString>("inside");
        QTest::addColumn<bool>("attached");
        // The shared field list holds two fields, name and code, in that order.
        const QString fields = "<sharedfields><fieldlist><field datasource='1' fieldname='name'/>"
                               "<field datasource='0' fieldname='code'/></fieldlist></sharedfields>";
        // Fields attach whether sharedfields stands before or after labelobjects, while an empty
        // fieldlist sets no sharefieldlist property at all.
        QTest::newRow("before the label") << fields + "<labelobjects/>" << true;
        QTest::newRow("after the label") << "<labelobjects/>" + fields << true;
        QTest::newRow("no fields") << "<labelobjects/><sharedfields><fieldlist/></sharedfields>" << false;
    }
    void sharedFieldsAttachWhereverTheyStand()
    {
        QFETCH(QString, inside);
        QFETCH(bool, attached);
        DocumentTabs tabs;
        QVERIFY(parse(documentText("version='3.2.5'", "", inside)));
        const QVariant fields = tabs.lastPaper()->property("sharefieldlist");
        // fields.isValid tells whether the property was set; when it was, the names keep document
        // order.
        QCOMPARE(fields.isValid(), attached);
        if (attached)
            QCOMPARE(fields.value<ShareFieldProperty>().names, QStringList({"name", "code"}));
    }

    void authorityOneFixesEveryItem()
    {
        DocumentTabs tabs;
        // Two items, of itemtypes 2 and 3, are read with authority 1 in the meta.
        const QString items = "<labelobjects><drawobj itemtype='2' l='1' t='1' w='5' h='5'/>"
                              "<drawobj itemtype='3' l='1' t='1' w='5' h='5'/></labelobjects>";
        QVariantMap meta = kLocalMeta;
        meta.insert("authority", 1);
        QVERIFY(parse(documentText("version='3.2.5'", "", items), meta));
        const QList<BaseItem *> read = labelItemsOf(tabs.lastPaper());
        QCOMPARE(read.size(), 2);
        // Each read item must have lost the selectable, movable and focusable flags.
        for (const BaseItem *item : read) {
            QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
            QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
            QVERIFY(!(item->flags() & QGraphicsItem::ItemIsFocusable));
        }
    }

    void sharedLabelTakesItsDatabaseFromTheMeta_data()
    {
        QTest::addColumn<QString>("dbId");
        QTest::newRow("without dbId") << QString();
        QTest::newRow("with dbId") << QStringLiteral("77");
    }
    void sharedLabelTakesItsDatabaseFromTheMeta()
    {
        QFETCH(QString, dbId);
        DocumentTabs tabs;
        const QString url = QStringLiteral("https://example.com/db-%1.xlsx").arg(dbId);
        // The meta of a shared label gives id 5001, project 5, share type 2, authority 3, and a
        // database by id, name, URL and extension. The paper itself names a local data source plus
        // an excelid, URL and hash.
        const QVariantMap meta{{"id", "5001"},      {"projectId", 5}, {"dbId", dbId},     {"dbName", "db"},
                               {"dbUrl", url},      {"dbExt", "xlsx"}, {"shareType", 2}, {"authority", 3}};
        QVERIFY(parse(documentText("version='3.2.5'",
                                   "datasource='/labels/data.csv' excelid='9' excelurl='u' excelhash='h'",
                                   "<labelobjects/>"),
                      meta));
        PaperItem *paper = tabs.lastPaper();
        // The paper's database cloud id follows the meta's dbId, empty in the first row and 77 in
        // the second; project, share type and authority also come from the meta.
        QCOMPARE(paper->databaseCloudId(), dbId);
        QCOMPARE(paper->property("projectId").toInt(), 5);
        QCOMPARE(paper->property("shareType").toInt(), 2);
        QCOMPARE(paper->property("authority").toInt(), 3);
        // The download, if any, is looked up by the database URL.
        const DownLoadFileInfo download = NetworkServer::getInstance()->runningDownload(url);
        // Without a dbId, the paper's data file, cloud URL and hash are all cleared, no shareDb is
        // set and no download runs (kind 0). With a dbId, shareDb holds the id and a kind 2
        // download of that id runs, linked to document id 5001.
        if (dbId.isEmpty()) {
            QCOMPARE(paper->databaseFile(), QString());
            QCOMPARE(paper->databaseCloudUrl(), QString());
            QCOMPARE(paper->databaseCloudHash(), QString());
            QVERIFY(!paper->property("shareDb").isValid());
            QCOMPARE(download.kind, 0);
        } else {
            QCOMPARE(paper->property("shareDb").toString(), dbId);
            QCOMPARE(download.kind, 2);
            QCOMPARE(download.id, dbId);
            QCOMPARE(download.linkedId, QStringLiteral("5001"));
        }
    }

    void keywordWithoutProjectGivesProjectMinusOne()
    {
        DocumentTabs tabs;
        // Meta with a keyword but no projectId gives project -1 and keeps the keyword as a
        // property.
        QVERIFY(parse(documentText("version='3.2.5'", "", "<labelobjects/>"), {{"id", "1"}, {"keyword", "k"}}));
        QCOMPARE(tabs.lastPaper()->property("projectId").toInt(), -1);
        QCOMPARE(tabs.lastPaper()->property("keyword").toString(), QStringLiteral("k"));
    }

    void plainLabelAsksForItsCloudDataFile()
    {
        DocumentTabs tabs;
        // The first document names its data file by the excelid attribute 41, the second only by
        // the meta's dbId 42. Each one adds one file-detail request with the number 2, in that
        // order.
        QVERIFY(parse(documentText("version='3.2.5'", "excelid='41'", "<labelobjects/>")));
        QVERIFY(parse(documentText("version='3.2.5'", "", "<labelobjects/>"), {{"id", "2"}, {"dbId", "42"}}));
        QCOMPARE(tabs.main()->fileDetailRequests(),
                 (QList<QPair<QString, int>>{{QStringLiteral("41"), 2}, {QStringLiteral("42"), 2}}));
        // The meta's dbId also becomes the second paper's excelid property.
        QCOMPARE(tabs.lastPaper()->property("excelid").toString(), QStringLiteral("42"));
    }

    void dataFileLoadsOnlyFromALocalRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("openedLocally");
        QTest::addColumn<bool>("loaded");
        // Only a regular file named by a document read from disk is loaded; a downloaded document,
        // a FIFO, a folder and a missing file leave nothing loaded.
        QTest::newRow("local document, regular file") << "file" << true << true;
        QTest::newRow("downloaded document, regular file") << "file" << false << false;
        QTest::newRow("local document, FIFO") << "fifo" << true << false;
        QTest::newRow("local document, folder") << "folder" << true << false;
        QTest::newRow("local document, missing file") << "missing" << true << false;
    }
    void dataFileLoadsOnlyFromALocalRegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, openedLocally);
        QFETCH(bool, loaded);
        QTemporaryDir folder;
        const QString data = QDir(folder.path()).filePath(QStringLiteral("data.csv"));
        // As the row says, the data path becomes a regular file with two CSV lines, a FIFO, or a
        // folder, or it is left absent.
        if (kind == QLatin1String("file")) {
            QFile file(data);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a,b\n1,2\n");
        } else if (kind == QLatin1String("fifo")) {
            // Opening a FIFO for reading blocks until a writer appears, so the time check below
            // catches a reader that waited on it.
            QCOMPARE(::mkfifo(QFile::encodeName(data).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("data.csv")));
        }
        const QString text = documentText("version='3.2.5'", QStringLiteral("datasource='%1'").arg(data),
                                          "<labelobjects/>");
        // The document is also written to disk for the local rows, while the downloaded row feeds
        // the bytes with an id and localFile set.
        const QString documentPath = QDir(folder.path()).filePath(QStringLiteral("label.tsr"));
        QFile document(documentPath);
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write(text.toUtf8());
        document.close();

        DocumentTabs tabs;
        QElapsedTimer timer;
        timer.start();
        if (openedLocally)
            QVERIFY(IOManager::instance()->readXmlFile(documentPath, QStringLiteral("label")));
        else
            QVERIFY(IOManager::instance()->readXmlFile(text.toUtf8(),
                                                       QVariantMap{{"id", "123"}, {"localFile", true}}));
        // Reading must finish within 5 seconds, whatever the data path is.
        QVERIFY(timer.elapsed() < 5000);
        // The label keeps naming its file either way.
        QCOMPARE(tabs.lastPaper()->databaseFile(), data);
        // The tab's data-file key gives the loaded file, which must be the data path in the loaded
        // row and empty otherwise.
        const QString key = tabs.last()->getDataFileKey();
        QCOMPARE(DatabaseManager::instance()->getLoadedFile(key), loaded ? data : QString());
    }

    void emptyIdRegistersNoDataFile()
    {
        QTemporaryDir folder;
        const QString data = QDir(folder.path()).filePath(QStringLiteral("data.csv"));
        // The data file exists but is empty, and the meta has a file name and localFile but no id.
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        DocumentTabs tabs;
        QVERIFY(parse(documentText("version='3.2.5'", QStringLiteral("datasource='%1'").arg(data), "<labelobjects/>"),
                      {{"fileName", "x"}, {"localFile", true}}));
        // Without an id, no data file is registered for the tab, even though the file exists.
        QCOMPARE(DatabaseManager::instance()->getLoadedFile(tabs.last()->getDataFileKey()), QString());
    }

    void posixDataPathSurvivesSaveAndReopen()
    {
        QTemporaryDir folder;
        const QString data = QDir(folder.path()).filePath(QStringLiteral("data.csv"));
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        DocumentTabs tabs;
        // A POSIX absolute path set on a new label must be stored by the save, and after reopening
        // it must be both named by the paper and loaded.
        tabs.newLabel()->getPaperItem()->setDatabaseFile(data);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("label.tsr"));
        QVERIFY(IOManager::instance()->saveXmlFile(tabs.lastPaper(), path) > 0);
        QVERIFY(IOManager::instance()->readXmlFile(path, QStringLiteral("label")));
        QCOMPARE(tabs.lastPaper()->databaseFile(), data);
        QCOMPARE(DatabaseManager::instance()->getLoadedFile(tabs.last()->getDataFileKey()), data);
    }

    void spacingsAreReadInTheUnitTheyWereWritten_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("points");
        // 72 points per inch over 25.4 mm per inch gives about 2.835 points per millimetre. A
        // stored 1 read as millimetres therefore comes back as 2.835, and read as points it stays
        // 1.
        const double oneMillimetre = 72 / 25.4;
        // Versions 3.2.5 from pc and 3.2.3 read spacings in millimetres, while 3.2.4 and 3.2.5
        // from android read them in points.
        QTest::newRow("3.2.5 from this program: millimetres") << "3.2.5" << "pc" << oneMillimetre;
        QTest::newRow("3.2.4: points") << "3.2.4" << "pc" << 1.0;
        QTest::newRow("3.2.5 mobile: points") << "3.2.5" << "android" << 1.0;
        QTest::newRow("3.2.3: millimetres") << "3.2.3" << "pc" << oneMillimetre;
    }
    void spacingsAreReadInTheUnitTheyWereWritten()
    {
        QFETCH(QString, version);
        QFETCH(QString, source);
        QFETCH(double, points);
        DocumentTabs tabs;
        // One text item (itemtype 5) with letter and line spacing both 1 and a two-line value,
        // where the &#10; entity is the line break.
        const QString text =
            QStringLiteral("<Tessra version='%1' source='%2'><paper w='40' h='30'><labelobjects>"
                           "<drawobj itemtype='5' l='1' t='1' w='20' h='5' alignment='1' stretch='100' "
                           "fontletterspacing='1' linespacing='1'><textlist><text value='ab&#10;cd'/></textlist>"
                           "</drawobj></labelobjects></paper></Tessra>")
                .arg(version, source);
        QVERIFY(parse(text));
        const QList<BaseItem *> read = labelItemsOf(tabs.lastPaper());
        QCOMPARE(read.size(), 1);
        // Compares with a tolerance of 1e-9, since the millimetre value is a floating-point
        // quotient.
        QVERIFY(std::fabs(read.first()->property("linespacing").toDouble() - points) < 1e-9);
        QVERIFY(std::fabs(read.first()->property("fontletterspacing").toDouble() - points) < 1e-9);
    }

    void version2DocumentWithoutPaperOpensEmpty()
    {
        DocumentTabs tabs;
        // A version 2 root with no paper element still opens one tab.
        QVERIFY(parse(QStringLiteral("<Tessra version='2.0.3'/>")));
        QCOMPARE(tabs.count(), 1);
        // No size at all opens as the smallest label the dialog makes.
        QCOMPARE(tabs.lastPaper()->w(), PaperLimits::kMinSizeMM);
        QCOMPARE(tabs.lastPaper()->h(), PaperLimits::kMinSizeMM);
        QVERIFY(labelItemsOf(tabs.lastPaper()).isEmpty());
    }

    void version2ItemsComeFromTheirElements()
    {
        DocumentTabs tabs;
        // A version 2.0.1 document: one drawobj sits directly on the paper, outside labelobjects.
        // Inside labelobjects are a line, a three-segment text, a group with one member and an
        // itemtype 12 object.
        const QString text = QStringLiteral(
            "<Tessra version='2.0.1' source='pc'><paper w='40' h='30'>"
            "<drawobj itemtype='2' l='1' t='1' w='5' h='5'/>"
            "<labelobjects>"
            "<drawobj itemtype='1' l='10' t='20' w='50' h='1' rotate='90'/>"
            "<drawobj itemtype='5' l='0' t='0' w='40' h='10' interval='-5' addorsub='0' repeat='2'>"
            "<textlist><text value='a'/><text value='b'/><text value='c'/></textlist></drawobj>"
            "<drawobj itemtype='11' l='0' t='0' w='10' h='10'><objects>"
            "<drawobj itemtype='2' l='1' t='1' w='5' h='5'/></objects></drawobj>"
            "<drawobj itemtype='12' l='0' t='0' w='10' h='10'/>"
            "</labelobjects></paper></Tessra>");
        QVERIFY(parse(text));
        const QList<BaseItem *> read = labelItemsOf(tabs.lastPaper());
        // Only three items come back, the line, the text and the group, in document order; the
        // drawobj outside labelobjects and the itemtype 12 object give none.
        QCOMPARE(read.size(), 3);
        const QPointF topLeft = tabs.lastPaper()->boundingRect().topLeft();

        auto *line = qobject_cast<LineItem *>(read.at(0));
        QVERIFY(line);
        // The line's w of 50 becomes its length, its rotate of 90 becomes an angle of 270, and its
        // start x is the l of 10 measured from the left edge of the paper's bounding rectangle.
        QCOMPARE(line->property("lineLength").toDouble(), 50.0);
        QCOMPARE(line->property("lineAngle").toDouble(), 270.0);
        QCOMPARE(line->property("lineStartX").toDouble(), 10 - topLeft.x());

        auto *text3 = qobject_cast<TextItem *>(read.at(1));
        QVERIFY(text3);
        QCOMPARE(text3->property("textlist").toStringList().size(), 3);
        // The element's interval, addorsub and repeat go to the first segment only. The other two
        // segments get 1, 0 and 1, and every segment gets data source 0.
        QCOMPARE(text3->property("intervallist").value<QList<int>>(), (QList<int>{-5, 1, 1}));
        QCOMPARE(text3->property("addorsublist").value<QList<int>>(), (QList<int>{0, 0, 0}));
        QCOMPARE(text3->property("repeatlist").value<QList<int>>(), (QList<int>{2, 1, 1}));
        QCOMPARE(text3->property("datasourcelist").value<QList<int>>(), (QList<int>{0, 0, 0}));

        auto *group = qobject_cast<GroupItem *>(read.at(2));
        QVERIFY(group);
        // The group's member is not read in this version 2 document, so the group comes back
        // empty.
        QVERIFY(labelItemsOf(group).isEmpty());
    }

    void version2BarcodeAlignmentFromMobileApps_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("alignment");
        QTest::newRow("android") << "android" << 1;
        QTest::newRow("pc") << "pc" << 3;
    }
    void version2BarcodeAlignmentFromMobileApps()
    {
        QFETCH(QString, source);
        QFETCH(int, alignment);
        DocumentTabs tabs;
        // A version 2.0 barcode (itemtype 7) with alignment 3 and interval -5. From android the
        // alignment becomes 1; from pc it stays 3.
        QVERIFY(parse(QStringLiteral("<Tessra version='2.0' source='%1'><paper w='40' h='30'><labelobjects>"
                                     "<drawobj itemtype='7' l='0' t='0' w='30' h='10' alignment='3' "
                                     "interval='-5'><textlist><text value='123'/></textlist></drawobj>"
                                     "</labelobjects></paper></Tessra>")
                          .arg(source)));
        const QList<BaseItem *> read = labelItemsOf(tabs.lastPaper());
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first()->property("alignment").toInt(), alignment);
        // The mobile apps count down with a negative interval.
        QCOMPARE(read.first()->property("intervallist").value<QList<int>>().value(0), source == "pc" ? -5 : 5);
        // From pc the interval -5 and addorsub 0 stay as written; from android they become
        // interval 5 with addorsub 1.
        QCOMPARE(read.first()->property("addorsublist").value<QList<int>>().value(0), source == "pc" ? 0 : 1);
    }

    void serverNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("fileName");
        // Each row gives an id, a server file name and extension, and the file name expected
        // inside the folder.
        QTest::newRow("plain") << "7" << "prices" << "xlsx" << "7_prices.xlsx";
        QTest::newRow("parent folder") << "7" << "../x" << "/y" << "7_x.y";
        QTest::newRow("absolute name") << "7" << "/etc/passwd" << "txt" << "7_passwd.txt";
        QTest::newRow("only dots") << "7" << ".." << "txt" << "7_.txt";
    }
    void serverNamesStayInTheFolder()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QFETCH(QString, fileName);
        QTemporaryDir folder;
        DownLoadFileInfo info;
        info.id = id;
        info.name = name;
        info.extension = ext;
        // The expected name joins the id, an underscore, and the last path part of the name and of
        // the extension with a dot between them. For example, name ../x with extension /y gives
        // 7_x.y, and a name of .. leaves nothing, giving 7_.txt.
        const QString path = NetworkServer::cloudFileSavePath(info, folder.path());
        QCOMPARE(path, QDir(folder.path()).filePath(fileName));
    }
};

TESSRA_TEST(DocumentParseTest)
#include "DocumentParseTest.moc"
