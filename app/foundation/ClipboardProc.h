#pragma once

#include "Singleton.h"

#include <QObject>
#include <QString>

// Takes a company token from the clipboard: a text framed by two "☼"
// characters on one line, kept and stored in the install settings.
class ClipboardProc : public QObject, public Singleton<ClipboardProc>
{
    Q_OBJECT

public:
    // Reads the clipboard; answers the token kept so far.
    QString readCompanyToken();
    // Watches the clipboard and reads it once.
    void setup();

    static bool isCompanyToken(const QString &text);
    static int updateCompanyCallback(const char *replyUrl, int code, const char *body, void *receiver);

private slots:
    void clipboardChanged();

private:
    friend class Singleton<ClipboardProc>;
    ClipboardProc() = default;

    QString m_token;
};
