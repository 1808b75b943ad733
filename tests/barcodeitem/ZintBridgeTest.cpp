/*
 * Exercises ZintBridge::encode, which turns a ZintRequest (symbology id, data bytes, whether a
 * picture is wanted) into a ZintSymbol. The symbol carries a rows-by-columns module grid, an
 * optional ARGB picture, and status and error text when zint rejects the data. The tests check the
 * modules against known start and finder patterns, that the picture repeats each module as whole
 * pixels, that rejected input leaves the grid and picture empty, and that concurrent encodes from
 * several threads match single-threaded results.
 */
#include "ZintBridge.h"
#include "TestRegistry.h"

#include <QVector>
#include <QTest>
#include <atomic>
#include <thread>
#include <vector>

class ZintBridgeTest : public QObject
{
    Q_OBJECT

private slots:
    void symbolCarriesModulesAndAMaskedPicture()
    {
        ZintRequest request;
        request.symbology = 25; // Code 93
        request.data = "TESSRA";
        const ZintSymbol symbol = ZintBridge::encode(request);
        QVERIFY2(symbol.isValid(), qPrintable(symbol.errorText));
        QCOMPARE(symbol.rows, 1);
        QCOMPARE(symbol.modules.size(), 1);
        // One row of modules, each holding exactly symbol.columns entries.
        QCOMPARE(symbol.modules.first().size(), symbol.columns);
        // Start character of Code 93: bar, space, bar, four spaces... "101011110".
        QString start;
        for (int column = 0; column < 9; ++column)
            start += symbol.module(0, column) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(start, QStringLiteral("101011110"));

        // The picture holds whole pixels per module, dark modules opaque black.
        const QImage &image = symbol.image;
        QVERIFY(!image.isNull());
        // The picture width is an exact multiple of the column count, so each module spans scale
        // whole pixels.
        QCOMPARE(image.width() % symbol.columns, 0);
        const int scale = image.width() / symbol.columns;
        const int y = image.height() / 2;
        for (int column = 0; column < symbol.columns; ++column) {
            // Samples the middle pixel of each module on the middle row. For example, with scale
            // 3, column 5 is read at x = 16.
            const QRgb pixel = image.pixel(column * scale + scale / 2, y);
            // Light modules are fully transparent and dark ones fully opaque.
            QCOMPARE(qAlpha(pixel), symbol.module(0, column) ? 255 : 0);
            if (symbol.module(0, column))
                QCOMPARE(qGray(pixel), 0);
        }
    }

    void matrixWithoutPictureWhenNotAsked()
    {
        ZintRequest request;
        request.symbology = 71; // Data Matrix
        request.data = "12345678";
        // With bitmap off, only the module grid is filled.
        request.bitmap = false;
        const ZintSymbol symbol = ZintBridge::encode(request);
        QVERIFY(symbol.isValid());
        // Eight digits encode into a 12 x 12 Data Matrix, so row 11 is the bottom row.
        QCOMPARE(symbol.rows, 12);
        QCOMPARE(symbol.columns, 12);
        QVERIFY(symbol.image.isNull());
        // The finder: a solid left column and bottom row.
        for (int i = 0; i < 12; ++i) {
            QVERIFY(symbol.module(i, 0));
            QVERIFY(symbol.module(11, i));
        }
    }

    void rejectedDataReportsZintsReason()
    {
        ZintRequest request;
        request.symbology = 3; // Interleaved 2 of 5 takes digits only
        request.data = "12AB";
        const ZintSymbol symbol = ZintBridge::encode(request);
        QVERIFY(!symbol.isValid());
        // A rejection shows up three ways: isValid() is false, the status is 5 or more, and zint's
        // text is kept in errorText.
        QVERIFY(symbol.status >= 5);
        QVERIFY(!symbol.errorText.isEmpty());
        QVERIFY(symbol.image.isNull());
        QVERIFY(symbol.modules.isEmpty());
    }

    // zint keeps nothing between calls: eight threads encoding different
    // texts in several symbologies at once each get the very symbol, modules
    // and picture, that its text gives when encoded alone.
    void threadsEncodingAtOnceEachGetTheirOwnSymbol()
    {
        const int symbologies[] = {20, 58, 71, 55, 25}; // Code 128, QR Code, Data Matrix, PDF417, Code 93
        const auto requestFor = [&symbologies](int i) {
            ZintRequest request;
            request.symbology = symbologies[i % 5];
            // Multiplying by 7919 gives each of the 40 requests its own text, so a symbol mixed up
            // with another request's would differ.
            request.data = "LOT-" + QByteArray::number(i * 7919);
            return request;
        };
        // 40 requests over 5 symbologies, each encoded once on this thread as the reference.
        const int kinds = 40;
        QVector<ZintSymbol> alone;
        for (int i = 0; i < kinds; ++i) {
            alone.append(ZintBridge::encode(requestFor(i)));
            QVERIFY2(alone.last().isValid(), qPrintable(alone.last().errorText));
        }
        // The threads count differences rather than running QCOMPARE inside themselves. The count
        // is checked once, after every thread has joined.
        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&, t] {
                for (int round = 0; round < 20; ++round)
                    for (int i = (t + round) % kinds; i < kinds; i += 3) {
                        const ZintSymbol symbol = ZintBridge::encode(requestFor(i));
                        if (symbol.modules != alone.at(i).modules || symbol.image != alone.at(i).image)
                            ++mismatches;
                    }
            });
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(mismatches.load(), 0);
    }
};
TESSRA_TEST(ZintBridgeTest)

#include "ZintBridgeTest.moc"
