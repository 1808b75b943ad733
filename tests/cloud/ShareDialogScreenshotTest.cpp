#include "ShareFolderDialog.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QTest>

// The share folder dialog with an owner and two members, drawn by the X
// server with the program's style sheet and kept as an artefact.
class ShareDialogScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsOwnerAndMembers()
    {
        QFile sheet(QStringLiteral(":/qss/default.qss"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        // No session: the dialog sends nothing and shows what it is given.
        auto *dialog = new ShareFolderDialog;
        dialog->setShareFolderData(
            QVariantMap{{"id", 12}, {"fatherId", 3}, {"folderName", "Shelf labels for the spring sale"},
                        {"updateTime", 1600000000000.0}},
            2);
        ShareMemberInfo owner;
        owner.owner = 1;
        owner.nickName = "Ada";
        dialog->addOwnerItem(owner);
        for (int authority : {1, 2}) {
            ShareMemberInfo member;
            member.id = 50 + authority;
            member.authority = authority;
            member.nickName = QStringLiteral("Member with a rather long name number %1").arg(authority);
            dialog->addMemberItem(member);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->findChild<QListWidget *>("userListWidget")->count(), 3);
        QTest::qWait(300);
        QDir().mkpath(TESSRA_ARTIFACT_DIR);
        const QPixmap shot =
            dialog->screen()->grabWindow(0, dialog->x(), dialog->y(), dialog->width(), dialog->height());
        QVERIFY(shot.save(QString(TESSRA_ARTIFACT_DIR) + "/share-folder-dialog.png"));
        delete dialog;
        qApp->setStyleSheet(QString());
    }
};

TESSRA_TEST(ShareDialogScreenshotTest)
#include "ShareDialogScreenshotTest.moc"
