/*
 * Checks, in a binary placed where libBlueBridge.so is absent, that the Bluetooth device layer has
 * no interface and that each call returns its failure value: -1, false, or a send-failed flag. It
 * then reads the log file at the path logFilePath gives. That log must name bindLibrary and the
 * library, hold exactly one bindLibrary entry, and contain the null-interface message.
 */
#include "LoadBluetoothDevice.h"
#include "Log.h"
#include "PrinterCmdData.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>

#include <climits>

// This binary lies in a folder without libBlueBridge.so: the layer stays
// unbound, says why in the log, and answers every operation with its fixed value.
class BluetoothUnboundTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutTheLibraryTheLayerStaysUnbound()
    {
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/libBlueBridge.so"));
        LoadBluetoothDevice *layer = LoadBluetoothDevice::getInstance();
        QVERIFY(!layer->getInterface());
        // The interface is asked for twice, yet the log check below expects a single bindLibrary
        // entry, so a failed bind is logged once rather than on every lookup.
        QVERIFY(!layer->getInterface());
        QCOMPARE(layer->scanNearBluetooth(), -1);
        QCOMPARE(layer->connectDevice(0xCCDDEEFF, 0xAABB, 1), -1);
        QVERIFY(layer->hasSendFailed());
        QCOMPARE(layer->disconnectByAddress(0xCCDDEEFF, 0xAABB), -1);
        QVERIFY(!layer->checkConnection(0xCCDDEEFF, 0xAABB));
        QByteArray bytes("CLS\r\n");
        PrinterCmdData data(bytes);
        QCOMPARE(layer->sendPrintData(&data), -1);

        char directory[PATH_MAX] = "";
        char path[PATH_MAX] = "";
        logFilePath(directory, path);
        QFile log(QString::fromLocal8Bit(path));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.contains("LoadBluetoothDevice::bindLibrary") && text.contains("libBlueBridge.so"),
                 qPrintable(text.right(600)));
        QCOMPARE(text.count("LoadBluetoothDevice::bindLibrary"), 1);
        QVERIFY(text.contains("NULL == m_pInterface"));
    }
};

TESSRA_TEST(BluetoothUnboundTest)
#include "BluetoothUnboundTest.moc"
