#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QString;

// A Qt message handler that appends each message to "tessraLog.txt" in the
// current folder. Kept for debugging sessions; the program does not install it.
void tessraMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
