#pragma once

#include <QString>

// Remembered passwords in the desktop's secret service (libsecret). Without a
// session bus or a secret service nothing is stored and nothing is found: a
// password is never written anywhere in plain text instead.
class SecretStore
{
public:
    static bool storePassword(const QString &account, const QString &password);
    static QString lookupPassword(const QString &account);
    static void clearPassword(const QString &account);

private:
    static bool sessionBusPresent();
};
