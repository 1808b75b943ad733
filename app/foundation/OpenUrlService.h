#pragma once

#include <QObject>
#include <QUrl>

// Opens an address in the user's default program. Only web addresses (http and
// https) are opened: addresses reach here from pages and replies, and any other
// scheme could start a local program or open a local file.
class OpenUrlService : public QObject
{
    Q_OBJECT

public:
    static void openUrl(const QUrl &url);
    static bool isWebAddress(const QUrl &url);
};
