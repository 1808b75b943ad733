/*
 * Checks NetworkServer::replaceProductInfoDDL, which takes a product template as XML bytes and
 * returns rewritten XML bytes. The helpers build a template from drawobj elements that carry text
 * segments, pass it through the function, then parse the result back into drawobj elements and
 * read each segment's value attribute. init fills IOManager's shared prompt value map before every
 * test and cleanup empties it, so each test sees the same two product values. The tests cover
 * which item types take the values, how a text item's height grows, and how input that is not XML
 * gives empty bytes and a log line.
 */
#include "IOManager.h"
#include "LogConfig.h"
#include "NetworkServer.h"
#include "TestRegistry.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One drawobj of a product template with segments {keyinput, promptname}.
QString drawObject(int itemType, const QString &geometry, const QList<QPair<int, QString>> &segments)
{
    // Each pair becomes one text element whose value starts as "old", so a segment the function
    // leaves alone reads back as "old".
    QString texts;
    for (const auto &segment : segments)
        texts += QStringLiteral("<text keyinput='%1' promptname='%2' value='old'>T</text>")
                     .arg(segment.first)
                     .arg(segment.second);
    // The geometry string is spliced in as raw attributes, e.g. "w='500' h='8'"; the two-argument
    // arg fills %2 and %3 in one pass, so a % sequence inside the texts is not substituted again.
    return QStringLiteral("<drawobj itemtype='%1' %2 fontfamily='WenQuanYi Micro Hei' fontsize='12'>"
                          "<textlist>%3</textlist></drawobj>")
        .arg(itemType)
        .arg(geometry, texts);
}

// Wraps the objects in the root, paper and labelobjects nesting that drawObjects walks back down.
QByteArray productTemplate(const QString &objects)
{
    return QStringLiteral("<?xml version='1.0' encoding='UTF-8'?><Tessra version='3.2.5'>"
                          "<paper w='60' h='40'><labelobjects>%1</labelobjects></paper></Tessra>")
        .arg(objects)
        .toUtf8();
}

// Returns an empty list when the bytes do not parse, so a size comparison fails before any element
// is read.
QList<QDomElement> drawObjects(const QByteArray &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return {};
    QList<QDomElement> items;
    // Only the first paper and its first labelobjects are walked; if either is missing, the null
    // element has no drawobj children and the list stays empty.
    const QDomElement objects = document.documentElement().firstChildElement("paper").firstChildElement("labelobjects");
    for (QDomElement item = objects.firstChildElement("drawobj"); !item.isNull();
         item = item.nextSiblingElement("drawobj"))
        items.append(item);
    return items;
}

QStringList segmentValues(const QDomElement &item)
{
    QStringList values;
    for (QDomElement text = item.firstChildElement("textlist").firstChildElement("text"); !text.isNull();
         text = text.nextSiblingElement("text"))
        values.append(text.attribute("value"));
    return values;
}

} // namespace

// A product template gets the product's values in its prompted segments
// before it opens.
class ProductTemplateTest : public QObject
{
    Q_OBJECT

private slots:
    // Keys "price" and "name" match the promptname attributes used by the templates below.
    void init()
    {
        *IOManager::instance()->promptValueMap() = {{"price", "9.99"}, {"name", "绿茶 Green tea"}};
    }
    // The map lives in a singleton, so it is emptied to keep values from reaching other tests.
    void cleanup() { IOManager::instance()->promptValueMap()->clear(); }

    void promptedSegmentsTakeTheProductValues_data()
    {
        QTest::addColumn<int>("itemType");
        QTest::addColumn<QStringList>("expected");
        // Segments: fixed, prompt "price", prompt "name", prompt with no value.
        QTest::newRow("text") << 5 << QStringList{"old", "9.99", "绿茶 Green tea", ""};
        QTest::newRow("barcode") << 7 << QStringList{"old", "9.99", "绿茶 Green tea", ""};
        QTest::newRow("QR code") << 8 << QStringList{"old", "9.99", "绿茶 Green tea", ""};
        // Item types 6 and 2 keep all four segments at "old", even those with a prompt name found
        // in the map.
        QTest::newRow("picture keeps its texts") << 6 << QStringList{"old", "old", "old", "old"};
        QTest::newRow("rectangle keeps its texts") << 2 << QStringList{"old", "old", "old", "old"};
    }
    void promptedSegmentsTakeTheProductValues()
    {
        QFETCH(int, itemType);
        QFETCH(QStringList, expected);
        const QByteArray xml = productTemplate(drawObject(
            itemType, "w='500' h='8'", {{0, "price"}, {1, "price"}, {1, "name"}, {1, "unknown"}}));
        const QList<QDomElement> items = drawObjects(NetworkServer::replaceProductInfoDDL(xml));
        QCOMPARE(items.size(), 1);
        QCOMPARE(segmentValues(items.first()), expected);
    }

    void aTextWiderThanItsItemGrowsTaller_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("grows");
        // At 1 mm wide the name value cannot fit on one line, so the height must rise; at 500 mm
        // it fits and h stays 8.
        QTest::newRow("1 mm wide") << "1" << true;
        QTest::newRow("500 mm wide") << "500" << false;
    }
    void aTextWiderThanItsItemGrowsTaller()
    {
        QFETCH(QString, width);
        QFETCH(bool, grows);
        const QString geometry = QStringLiteral("w='%1' h='8'").arg(width);
        const QByteArray xml =
            productTemplate(drawObject(5, geometry, {{1, "name"}}) + drawObject(7, geometry, {{1, "name"}}));
        const QList<QDomElement> items = drawObjects(NetworkServer::replaceProductInfoDDL(xml));
        QCOMPARE(items.size(), 2);
        // Read as a double since a grown height need not be whole.
        const double height = items.at(0).attribute("h").toDouble();
        if (grows) {
            // Grown by one line of a 12 point text: a few millimetres.
            QVERIFY2(height > 8 + 2 && height < 8 + 10, qPrintable(items.at(0).attribute("h")));
        } else {
            QCOMPARE(height, 8.0);
        }
        // Only texts are measured.
        QCOMPARE(items.at(1).attribute("h"), QString("8"));
    }

    void nonXmlGivesNothingAndIsLogged()
    {
        QTemporaryDir logs;
        // The log configuration is global, so a copy is kept and restored after the two calls.
        const LogConfig saved = logConfig();
        logConfig().setDirectory(logs.path().toUtf8().constData());
        // Both an HTML fragment and empty input give empty bytes, and each writes one "DDL read
        // error." line, hence the count of 2 in the temporary directory's log.
        QCOMPARE(NetworkServer::replaceProductInfoDDL("<html><body>busy"), QByteArray());
        QCOMPARE(NetworkServer::replaceProductInfoDDL(QByteArray()), QByteArray());
        logConfig() = saved;
        QFile log(logs.filePath("hxdebug.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll().count("DDL read error."), 2);
    }
};

TESSRA_TEST(ProductTemplateTest)
#include "ProductTemplateTest.moc"
