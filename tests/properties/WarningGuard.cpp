/*
 * Installs a handler on construction that records QObject warnings in a static list and echoes
 * every message to stderr, then restores the previous handler on destruction.
 */
#include "WarningGuard.h"

QStringList WarningGuard::s_warnings;

WarningGuard::WarningGuard() : m_previous(qInstallMessageHandler(&WarningGuard::handler))
{
    s_warnings.clear();
}

WarningGuard::~WarningGuard()
{
    qInstallMessageHandler(m_previous);
}

void WarningGuard::handler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("QObject::")))
        s_warnings.append(message);
    fprintf(stderr, "%s\n", qPrintable(message));
}
