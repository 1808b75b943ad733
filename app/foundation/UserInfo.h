#pragma once

#include <QPixmap>
#include <QString>

// The cloud account the program considers signed in. Every cloud request is
// skipped while token or maccode is empty.
struct UserInfo
{
    QString token;
    QString username;
    QString userphoto; // address of the account picture
    QString userid;
    QString maccode; // issued by the cloud service for this computer; never kept in a file
    QString phone;
    QPixmap photo; // the downloaded picture

    bool hasSession() const { return !token.isEmpty() && !maccode.isEmpty(); }
};
