#pragma once

#include "Singleton.h"

#include <QObject>
#include <QString>
#include <QVariant>

// The program-wide hub through which pages, request handlers and windows tell
// each other about the account session and the current printer, and the copy
// of account data from a page or reply into the account record.
class UserLoginDataProc : public QObject, public Singleton<UserLoginDataProc>
{
    Q_OBJECT

public:
    // Replaces the whole record from a map of "token", "username", "userphoto",
    // "userid", "maccode" and "phone"; missing keys give empty texts.
    void setUserLoginData(const QVariant &data);
    // As above, but keeps the stored token and machine code when the new ones are empty.
    void updateUserLoginData(const QVariant &data);
    // Asks to open the messages with a session, to sign in without one.
    void openMyMessage();
    void logout();

    // A request callback that reports a signed-out session on the receiver.
    static int logoutCallback(const char *replyUrl, int code, const char *body, void *receiver);

signals:
    void updateUserInfoSignal();
    void logoutSignal();
    void loginSignal();
    void openMyMsgSignal();
    void createFontIconSignal();
    void closeFontIconWidgetSignal();
    void pdfCurrentPrinterChangeSignal(const QString &printerName, int printMethod);
    void footWidgetPrinterChangeSignal(const QString &printerName, int printMethod);
    void printViewPrinterChangeSignal(const QString &printerName, int printMethod);
    void printerIsBusySignal();
    void macCodeSignal();
    void loginViewTitleChangeSignal(const QVariant &title);
    void logoutPressedSignal();

private:
    friend class Singleton<UserLoginDataProc>;
    UserLoginDataProc() = default;
    void storeLoginData(const QVariant &data, bool keepSessionKeys);
};
