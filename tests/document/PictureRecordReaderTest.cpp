/*
 * Checks how picture records are read from a drawobj element:
 * ImageRecordReader::createImageProperty for item type 6 and
 * FontIconRecordReader::createFontIconProperty for item type 10. Each test builds an element with
 * drawobj from attribute text and passes it with a document version, a source name and
 * kOnePixelPerMM. It then compares fields of the returned record. Data-driven slots pair a _data
 * table of rows with a slot of the same name that fetches each row's columns by name.
 */
#include "DrawobjElement.h"
#include "FontIconRecordReader.h"
#include "ImageRecordReader.h"
#include "TestRegistry.h"

#include <QTest>

class PictureRecordReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows tell an absent attribute from an empty one. With no fill the image is filled, but
    // fill='' counts as present and reads false. Case does not matter for FALSE, and a sharpness
    // that is not a number reads as 0.
    void imageFlagsBySourceAndPresence_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("embed");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<int>("sharpness");
        QTest::newRow("no flags: filled, sharpness 0") << "pc"
                                                       << "" << false << true << 0;
        QTest::newRow("stored flags")
            << "pc"
            << "embeddocument='true' fill='false' sharpness='40'" << true << false << 40;
        QTest::newRow("fill in capitals FALSE") << "pc"
                                                << "fill='FALSE'" << false << false << 0;
        QTest::newRow("empty fill is present and false") << "pc"
                                                         << "fill=''" << false << false << 0;
        // For android and ios the stored embeddocument value is overruled: 'false' and '0' still
        // give true.
        QTest::newRow("android always embeds") << "android"
                                               << "embeddocument='false'" << true << true << 0;
        QTest::newRow("ios always embeds") << "ios"
                                           << "embeddocument='0'" << true << true << 0;
        QTest::newRow("malformed sharpness") << "pc"
                                             << "sharpness='abc'" << false << true << 0;
    }
    void imageFlagsBySourceAndPresence()
    {
        QFETCH(QString, source);
        QFETCH(QString, attributes);
        QFETCH(bool, embed);
        QFETCH(bool, fill);
        QFETCH(int, sharpness);
        // The row's attributes follow itemtype='6', so the empty row gives an element with the
        // item type alone.
        const ImageItemProperty image = ImageRecordReader::createImageProperty(
            drawobj("itemtype='6' " + attributes).element, "3.2.5", source, kOnePixelPerMM);
        QCOMPARE(image.embeddocument, embed);
        QCOMPARE(image.fill, fill);
        QCOMPARE(image.sharpness, sharpness);
    }

    void imageTextsAreCopiedAndThePictureStaysEncoded()
    {
        const QString base64 =
            QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9Q"
                           "DwADhgGAWjR9awAAAABJRU5ErkJggg==");
        const ImageItemProperty image = ImageRecordReader::createImageProperty(
            drawobj(QStringLiteral("itemtype='6' l='1' t='2' w='10' h='8' rotate='270' image='/tmp/pic.png' "
                                   "base64='%1' imgurl='https://example.com/p.png' imgpath='cloud/p.png'")
                        .arg(base64))
                .element,
            "3.2.5", "pc", kOnePixelPerMM);
        QCOMPARE(image.image, QStringLiteral("/tmp/pic.png"));
        // The base64 text is kept as the UTF-8 bytes of the same text, not decoded into picture
        // data.
        QCOMPARE(image.base64, base64.toUtf8());
        QCOMPARE(image.imgurl, QStringLiteral("https://example.com/p.png"));
        QCOMPARE(image.imgpath, QStringLiteral("cloud/p.png"));
        QCOMPARE(image.rotate, 270);
        QCOMPARE(image.w, 10.0);
        // A path from a document is never a file the user picked.
        QVERIFY(!image.readImageFile);
    }

    // Unlike the image rows, only 'false' and '0' turn the icon's fill off; absent, 'true' or any
    // other text keep it on.
    void iconFillDefaultsToFilled_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("fill");
        QTest::newRow("absent") << "" << true;
        QTest::newRow("false") << "fill='false'" << false;
        QTest::newRow("0") << "fill='0'" << false;
        QTest::newRow("true") << "fill='true'" << true;
        QTest::newRow("any other text") << "fill='yes'" << true;
    }
    void iconFillDefaultsToFilled()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, fill);
        const FontIconItemProperty icon = FontIconRecordReader::createFontIconProperty(
            drawobj("itemtype='10' " + attributes).element, "3.2.5", "pc", kOnePixelPerMM);
        QCOMPARE(icon.fill, fill);
    }

    void iconKeepsItsPictureTextAsBytes()
    {
        const FontIconItemProperty icon = FontIconRecordReader::createFontIconProperty(
            drawobj("itemtype='10' l='3' t='4' w='6' h='6' lock='true' zvalue='9' rotate='90' "
                    "fonticon='QUJD+/8='")
                .element,
            "3.2.5", "pc", kOnePixelPerMM);
        // The fonticon attribute keeps the raw bytes of its text, with no decoding.
        QCOMPARE(icon.fonticon, QByteArray("QUJD+/8="));
        QCOMPARE(icon.itemtype, 10);
        QCOMPARE(icon.l, 3.0);
        QCOMPARE(icon.t, 4.0);
        QVERIFY(icon.lock);
        QCOMPARE(icon.zvalue, 9);
        QCOMPARE(icon.rotate, 90);
    }
};

TESSRA_TEST(PictureRecordReaderTest)
#include "PictureRecordReaderTest.moc"
