#pragma once

#include "Singleton.h"

#include <QObject>

// Asks the cloud for the address of the help page and opens it in the desktop's
// browser. Asked only with a session, like every cloud request.
class HelpRequestProc : public QObject, public Singleton<HelpRequestProc>
{
    Q_OBJECT

public:
    void openHelpUrl();

private:
    friend class Singleton<HelpRequestProc>;
    HelpRequestProc() = default;

    static int openHelpUrlCallback(const char *url, int code, const char *data, void *receiver);
};
