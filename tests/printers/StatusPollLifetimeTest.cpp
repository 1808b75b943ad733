#include "TestRegistry.h"

#include <QProcess>
#include <QTest>

// The USB status poll ends with the application object, even when nothing
// stopped it: left running, it reads what exit() is tearing down.
class StatusPollLifetimeTest : public QObject
{
    Q_OBJECT

private slots:
    void noStatusPollOutlivesTheApplication()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(TESSRA_BIN_DIR "/printers_poll_child"), QStringList());
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("status poll threads after the application: 0"));
        QCOMPARE(child.exitCode(), 0);
    }
};

TESSRA_TEST(StatusPollLifetimeTest)
#include "StatusPollLifetimeTest.moc"
