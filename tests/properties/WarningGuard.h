#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the QObject::connect and disconnect warnings of a test, so a
// signature that does not match fails it instead of passing silently.
class WarningGuard
{
public:
    WarningGuard();
    ~WarningGuard();

    QStringList connectWarnings() const { return s_warnings; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    static QStringList s_warnings;
    QtMessageHandler m_previous;
};
