/*
 * Recognises a company token in clipboard text and keeps the last one found. readCompanyToken
 * stores each match through IOManager, and on a miss answers the earlier token, empty if none yet.
 * setup connects a slot that does nothing, then reads once. The callback only logs.
 */
#include "ClipboardProc.h"

#include "IOManager.h"
#include "Log.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

const QChar tokenFrame(0x263C);

} // namespace

bool ClipboardProc::isCompanyToken(const QString &text)
{
    // Needs at least one character between the frames and no line break, so a text made of just
    // the two frame characters is refused.
    return text.size() > 2 && text.startsWith(tokenFrame) && text.endsWith(tokenFrame) &&
           !text.contains('\n');
}

QString ClipboardProc::readCompanyToken()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (isCompanyToken(text)) {
        m_token = text;
        IOManager::instance()->writeCompanyKey(m_token);
    }
    return m_token;
}

void ClipboardProc::setup()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &ClipboardProc::clipboardChanged);
    readCompanyToken();
}

void ClipboardProc::clipboardChanged()
{
    // Tokens are taken when asked for, not on every change of the clipboard.
}

int ClipboardProc::updateCompanyCallback(const char *, int code, const char *body, void *)
{
    LOG_TRACE("code = %d", code);
    if (body)
        LOG_TRACE("code = %d, data = %s", code, body);
    return 0;
}
