/*
 * Exercises the signed-in user record kept by IOManager and the UserLoginDataProc singleton that
 * fills it. init clears the settings folder and resets the in-memory record, so each case starts
 * with no user. Cases read a prepared userinfo.ini, sign in with the map signIn returns, and watch
 * the login, message and logout signals through QSignalSpy. anySettingsFileContains scans the
 * settings files to show that a token or a remembered password is absent from all of them.
 */
#include "SettingsFixture.h"
#include "TestRegistry.h"
#include "UserLoginDataProc.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QVariantMap>

namespace {

QVariantMap signIn()
{
    return {{"token", "tok-123"}, {"username", "Ada"}, {"userphoto", "https://x/p.png"},
            {"userid", "42"},     {"maccode", "MC-9"}, {"phone", "555"}};
}

UserInfo stored()
{
    return IOManager::instance()->getUserInfo();
}

UserLoginDataProc &hub()
{
    return UserLoginDataProc::getInstance();
}

// Walks every file below the settings folder, subdirectories included, so the text is found
// whatever file it was written to.
bool anySettingsFileContains(const QByteArray &text)
{
    QDirIterator files(SettingsFixture::folder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        if (SettingsFixture::readText(files.next()).contains(text))
            return true;
    }
    return false;
}

} // namespace

class AccountTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        SettingsFixture::clear();
        IOManager::instance()->saveUserInfo(UserInfo());
    }

    void theRecordIsReadFromUserinfoButNeverTheMachineCode()
    {
        // The file carries a maccode the reader is expected to ignore; with a token but no machine
        // code, the record read back is not a session.
        SettingsFixture::writeText(SettingsFixture::file("userinfo.ini"),
                                   "[USERINFO]\ntoken=abc\nusername=Ada\nuserphoto=p.png\nuserid=7\n"
                                   "userPhoneNo=555\nmaccode=should-not-be-read\n");
        const UserInfo info = IOManager::instance()->readUserInfo();
        QCOMPARE(info.token, QString("abc"));
        QCOMPARE(info.username, QString("Ada"));
        QCOMPARE(info.userphoto, QString("p.png"));
        QCOMPARE(info.userid, QString("7"));
        QCOMPARE(info.phone, QString("555"));
        QVERIFY(info.maccode.isEmpty());
        QVERIFY(!info.hasSession());
    }

    // Signing in takes effect: the record is held in memory, and the file is never written.
    void signingInStoresTheRecordInMemoryOnly()
    {
        hub().setUserLoginData(signIn());
        const UserInfo info = stored();
        QCOMPARE(info.token, QString("tok-123"));
        QCOMPARE(info.username, QString("Ada"));
        QCOMPARE(info.userphoto, QString("https://x/p.png"));
        QCOMPARE(info.userid, QString("42"));
        QCOMPARE(info.maccode, QString("MC-9"));
        QCOMPARE(info.phone, QString("555"));
        QVERIFY(info.hasSession());
        QVERIFY(!QFile::exists(SettingsFixture::file("userinfo.ini")));
        QVERIFY(!anySettingsFileContains("tok-123"));
    }

    void setReplacesEverythingWhileUpdateKeepsTheSessionKeys()
    {
        hub().setUserLoginData(signIn());
        // withoutKeys drops token and maccode and blanks username: updateUserLoginData is expected
        // to keep the absent session keys but take the present, empty username, while
        // setUserLoginData clears whatever the map lacks.
        QVariantMap withoutKeys = signIn();
        withoutKeys.remove("maccode");
        withoutKeys.remove("token");
        withoutKeys["username"] = QString();

        hub().updateUserLoginData(withoutKeys);
        QCOMPARE(stored().token, QString("tok-123"));
        QCOMPARE(stored().maccode, QString("MC-9"));
        QCOMPARE(stored().username, QString());

        hub().setUserLoginData(withoutKeys);
        QCOMPARE(stored().token, QString());
        QCOMPARE(stored().maccode, QString());
    }

    void openMyMessageAsksToSignInWithoutAFullSession()
    {
        QSignalSpy login(&hub(), &UserLoginDataProc::loginSignal);
        QSignalSpy messages(&hub(), &UserLoginDataProc::openMyMsgSignal);
        // A token without a machine code is not a full session, so openMyMessage emits
        // loginSignal; after a complete sign-in the same call emits openMyMsgSignal and the login
        // count stays at one.
        QVariantMap tokenOnly = signIn();
        tokenOnly.remove("maccode");
        hub().setUserLoginData(tokenOnly);
        hub().openMyMessage();
        QCOMPARE(login.count(), 1);
        QCOMPARE(messages.count(), 0);

        hub().setUserLoginData(signIn());
        hub().openMyMessage();
        QCOMPARE(login.count(), 1);
        QCOMPARE(messages.count(), 1);
    }

    void logoutChangesNothingWhileTheCallbackReportsIt()
    {
        hub().setUserLoginData(signIn());
        QSignalSpy logout(&hub(), &UserLoginDataProc::logoutSignal);
        // logout alone emits nothing and leaves the session in place; the signal comes only from
        // logoutCallback, which answers 0 here for status 401 with the hub as its last argument.
        hub().logout();
        QCOMPARE(logout.count(), 0);
        QVERIFY(stored().hasSession());
        QCOMPARE(UserLoginDataProc::logoutCallback("https://x/", 401, "", &hub()), 0);
        QCOMPARE(logout.count(), 1);
    }

    // Without a secret service the password is not kept anywhere.
    void aRememberedPasswordNeverLandsInAFile()
    {
        IOManager::instance()->writeAccountPassword("ada@example.org", "s3cr3t-pass");
        const QString path = SettingsFixture::file("accountpassword.ini");
        QVERIFY(QFile::exists(path));
        // The account file may exist, but it must grant no read or write access to group or
        // others.
        QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QVERIFY(!anySettingsFileContains("s3cr3t-pass"));
        const AccountPassword remembered = IOManager::instance()->readAccountPassword();
        QCOMPARE(remembered.account, QString("ada@example.org"));
        // The password is only checked when DBUS_SESSION_BUS_ADDRESS is unset; with a session bus
        // this case makes no claim about it.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QCOMPARE(remembered.password, QString());
    }
};

TESSRA_TEST(AccountTest)
#include "AccountTest.moc"
