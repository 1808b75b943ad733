#include "NetworkServer.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"
#include "UserLoginDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

// The sign-in frame drawn by the X server with the program's style sheet, in
// both title looks, kept as artefacts.
class LoginDialogScreenshotTest : public QObject
{
    Q_OBJECT

    static QImage shoot(QWidget *dialog, const QString &name)
    {
        QTest::qWait(300);
        QDir().mkpath(TESSRA_ARTIFACT_DIR);
        const QImage shot =
            dialog->screen()->grabWindow(0, dialog->x(), dialog->y(), dialog->width(), dialog->height()).toImage();
        shot.save(QString(TESSRA_ARTIFACT_DIR) + "/" + name + ".png");
        return shot;
    }

private slots:
    void drawsBothTitleLooks()
    {
        QFile sheet(QStringLiteral(":/qss/default.qss"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        NetworkServer::getInstance()->setNetworkState(false);
        UserLoginDialog dialog;
        dialog.move(100, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A point of the title band right of its brand tile: the picture's pale
        // blue, then plain white once the page asks for it.
        const QPoint band(300, 10);
        const QImage pictured = shoot(&dialog, "sign-in-dialog-offline");
        QVERIFY(pictured.pixelColor(band) != QColor(Qt::white));
        emit UserLoginDataProc::getInstance().loginViewTitleChangeSignal(QVariantMap{{"status", 1}});
        const QImage white = shoot(&dialog, "sign-in-dialog-white-title");
        QCOMPARE(white.pixelColor(band), QColor(Qt::white));
        qApp->setStyleSheet(QString());
    }
};

TESSRA_TEST(LoginDialogScreenshotTest)
#include "LoginDialogScreenshotTest.moc"
