#include "TestRegistry.h"

#include <QProcess>
#include <QTest>

// The shared network manager, and with it Qt's HTTP thread, goes with the
// application object, whether or not the module's services were released:
// left running, the thread can wake on a closed TLS connection while exit()
// already tears TLS down.
class ManagerLifetimeTest : public QObject
{
    Q_OBJECT

private slots:
    void noNetworkThreadOutlivesTheApplication_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("services kept to the end") << "keep";
        QTest::newRow("services released, module unloaded") << "unload";
    }

    void noNetworkThreadOutlivesTheApplication()
    {
        QFETCH(QString, mode);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(TESSRA_BIN_DIR "/nethub_lifetime_child"), {mode});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput().trimmed();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(output, QByteArray("network threads after the application: 0"));
        QCOMPARE(child.exitCode(), 0);
    }
};

TESSRA_TEST(ManagerLifetimeTest)
#include "ManagerLifetimeTest.moc"
