#pragma once

#include "Singleton.h"

#include <QObject>

// Asks the cloud for the address of the help page and opens it in the desktop's
// browser. The one cloud request that needs no session: without one it goes
// without a token. When no usable answer comes the user is told.
class HelpRequestProc : public QObject, public Singleton<HelpRequestProc>
{
    Q_OBJECT

public:
    void openHelpUrl();

private:
    friend class Singleton<HelpRequestProc>;
    HelpRequestProc() = default;

    // 0 for a readable reply, -1 otherwise; a reply that names no web address
    // to open is reported like no reply.
    static int openHelpUrlCallback(const char *url, int code, const char *data, void *receiver);
    // Said once the reply's handling is over, outside the network callback.
    void reportUnreachable();
};
