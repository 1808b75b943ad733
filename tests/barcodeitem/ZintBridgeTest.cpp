#include "ZintBridge.h"
#include "TestRegistry.h"

#include <QMutex>
#include <QTest>
#include <atomic>
#include <thread>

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
        QCOMPARE(symbol.modules.first().size(), symbol.columns);
        // Start character of Code 93: bar, space, bar, four spaces... "101011110".
        QString start;
        for (int column = 0; column < 9; ++column)
            start += symbol.module(0, column) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(start, QStringLiteral("101011110"));

        // The picture holds whole pixels per module, dark modules opaque black.
        const QImage &image = symbol.image;
        QVERIFY(!image.isNull());
        QCOMPARE(image.width() % symbol.columns, 0);
        const int scale = image.width() / symbol.columns;
        const int y = image.height() / 2;
        for (int column = 0; column < symbol.columns; ++column) {
            const QRgb pixel = image.pixel(column * scale + scale / 2, y);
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
        request.bitmap = false;
        const ZintSymbol symbol = ZintBridge::encode(request);
        QVERIFY(symbol.isValid());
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
        QVERIFY(symbol.status >= 5);
        QVERIFY(!symbol.errorText.isEmpty());
        QVERIFY(symbol.image.isNull());
        QVERIFY(symbol.modules.isEmpty());
    }

    // Every zint call in the process waits for the one lock.
    void encodingWaitsForTheProcessWideLock()
    {
        std::atomic<bool> done{false};
        ZintBridge::mutex().lock();
        std::thread worker([&done] {
            ZintRequest request;
            request.symbology = 18;
            request.data = "A1234B";
            ZintBridge::encode(request);
            done = true;
        });
        QTest::qWait(100);
        const bool finishedWhileLocked = done;
        ZintBridge::mutex().unlock();
        worker.join();
        QVERIFY(!finishedWhileLocked);
        QVERIFY(done);
    }
};
TESSRA_TEST(ZintBridgeTest)

#include "ZintBridgeTest.moc"
