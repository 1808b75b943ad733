/*
 * Copies account data from a QVariant map into the stored UserInfo record, and routes session
 * requests out through signals. Both public setters go through storeLoginData, which reads the
 * current record from IOManager, overwrites its fields and saves it back. They differ only in
 * whether an empty token or machine code may clear the stored one.
 */
#include "UserLoginDataProc.h"

#include "IOManager.h"

#include <QVariantMap>

void UserLoginDataProc::storeLoginData(const QVariant &data, bool keepSessionKeys)
{
    const QVariantMap map = data.toMap();
    UserInfo info = IOManager::instance()->getUserInfo();
    const QString token = map.value("token").toString();
    const QString maccode = map.value("maccode").toString();
    // With keepSessionKeys set, an empty token keeps the stored one. For example, a reply carrying
    // only a new username leaves the session intact through updateUserLoginData, while
    // setUserLoginData would clear it.
    if (!keepSessionKeys || !token.isEmpty())
        info.token = token;
    if (!keepSessionKeys || !maccode.isEmpty())
        info.maccode = maccode;
    info.username = map.value("username").toString();
    info.userphoto = map.value("userphoto").toString();
    info.userid = map.value("userid").toString();
    info.phone = map.value("phone").toString();
    IOManager::instance()->saveUserInfo(info);
}

void UserLoginDataProc::setUserLoginData(const QVariant &data)
{
    storeLoginData(data, false);
}

void UserLoginDataProc::updateUserLoginData(const QVariant &data)
{
    storeLoginData(data, true);
}

void UserLoginDataProc::openMyMessage()
{
    // hasSession needs both token and maccode to be non-empty, so a record with only a token still
    // asks for sign-in.
    if (IOManager::instance()->getUserInfo().hasSession())
        emit openMyMsgSignal();
    else
        emit loginSignal();
}

void UserLoginDataProc::logout()
{
    // Signing out is the personal-centre page's; the label manager's command has nothing left to do.
}

int UserLoginDataProc::logoutCallback(const char *, int, const char *, void *receiver)
{
    // receiver is the pointer handed over with the request. A null receiver emits nothing, and the
    // callback returns 0 either way.
    if (auto *hub = static_cast<UserLoginDataProc *>(receiver))
        emit hub->logoutSignal();
    return 0;
}
