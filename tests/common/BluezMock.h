#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A private system bus (its own dbus-daemon on a socket in a temporary folder)
// with python3-dbusmock playing BlueZ from the bluez5 template or a template
// file of the test's. DBUS_SYSTEM_BUS_ADDRESS points this process at it while
// the fixture lives.
class BluezMock
{
public:
    BluezMock();
    ~BluezMock();

    // False (with the reason in error()) when a part is missing or fails.
    bool start(const QString &templateNameOrFile = QStringLiteral("bluez5"));
    QString error() const { return m_error; }
    QString address() const { return m_address; }

    QString addAdapter(const QString &name, const QString &systemName);
    QString addDevice(const QString &adapter, const QString &address, const QString &alias);
    // Calls a method of the mock's control interface with the given arguments.
    QVariantList callMock(const QString &method, const QVariantList &arguments);
    // Gives a device a new name (Name and Alias) the way BlueZ sends a late
    // one: a PropertiesChanged of Device1.
    bool renameDevice(const QString &devicePath, const QString &name);
    // The mock's own log: every call and property write it received.
    QString log() const;

private:
    bool waitForBluez();
    QVariantList callAt(const QString &path, const QString &interface, const QString &method,
                        const QVariantList &arguments);

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_mock;
    QString m_address;
    QString m_error;
    QByteArray m_previousAddress;
    bool m_hadAddress = false;
    std::unique_ptr<QDBusConnection> m_bus;
};
