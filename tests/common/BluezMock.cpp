/*
 * Starts a private dbus-daemon from a generated config and points DBUS_SYSTEM_BUS_ADDRESS at it.
 * It then runs python3-dbusmock with the chosen template on that bus and waits until the mock owns
 * org.bluez. Every call goes through m_bus, which only start() opens, so start() must succeed
 * first. callAt stores any D-Bus error in m_error and returns an empty list. The destructor closes
 * the connection, stops both processes and restores the earlier address.
 */
#include "BluezMock.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

// %1 becomes the socket path in the temporary folder. The allow-all policy lets the mock own
// org.bluez and lets the test process call it.
const char *const kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)";

const char *const kMockInterface = "org.bluez.Mock";

} // namespace

BluezMock::BluezMock()
{
    // Whether the variable was set is kept apart from its value, so the destructor can unset it
    // instead of setting it empty.
    m_hadAddress = qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS");
    m_previousAddress = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

BluezMock::~BluezMock()
{
    // The named connection is dropped before its daemon is stopped.
    m_bus.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("bluez-mock-control"));
    // The mock is stopped before the daemon. Each process gets terminate, then kill if it has not
    // finished within 3 s.
    for (QProcess *process : {&m_mock, &m_daemon}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished(3000);
        }
    }
    if (m_hadAddress)
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_previousAddress);
    else
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

bool BluezMock::start(const QString &templateNameOrFile)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString configPath = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    config.write(QString::fromLatin1(kBusConfig).arg(m_dir.filePath(QStringLiteral("bus"))).toUtf8());
    config.close();

    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address")});
    // With --print-address the daemon writes its address as its first output line, so waiting for
    // output makes readLine find it.
    if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) {
        m_error = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    // Set before the mock starts, so the child inherits it and its --system connection reaches the
    // private bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());

    m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_mock.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"), QStringLiteral("-t"),
                  templateNameOrFile, QStringLiteral("-l"), m_dir.filePath(QStringLiteral("mock.log"))});
    if (!m_mock.waitForStarted(5000)) {
        m_error = QStringLiteral("python3-dbusmock did not start");
        return false;
    }
    // A named connection, so the destructor can disconnect it by name.
    m_bus = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(m_address, QStringLiteral("bluez-mock-control")));
    if (!m_bus->isConnected()) {
        m_error = QStringLiteral("cannot reach the private bus");
        return false;
    }
    return waitForBluez();
}

bool BluezMock::waitForBluez()
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 50 ms for up to 15 s, and gives up early if the mock process has ended.
    while (clock.elapsed() < 15000) {
        if (m_bus->interface()->isServiceRegistered(QStringLiteral("org.bluez")))
            return true;
        if (m_mock.state() == QProcess::NotRunning)
            break;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the BlueZ mock did not claim org.bluez");
    return false;
}

QVariantList BluezMock::callMock(const QString &method, const QVariantList &arguments)
{
    return callAt(QStringLiteral("/"), QLatin1String(kMockInterface), method, arguments);
}

bool BluezMock::renameDevice(const QString &devicePath, const QString &name)
{
    const QVariantMap properties{{QStringLiteral("Name"), name}, {QStringLiteral("Alias"), name}};
    // callAt only sets m_error on failure, and UpdateProperties returns nothing. Clearing m_error
    // first makes "still empty" mean success.
    m_error.clear();
    // dbusmock's own control interface, which every mock object has.
    callAt(devicePath, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("UpdateProperties"),
           {QStringLiteral("org.bluez.Device1"), properties});
    return m_error.isEmpty();
}

QVariantList BluezMock::callAt(const QString &path, const QString &interface, const QString &method,
                               const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), path, interface, method);
    call.setArguments(arguments);
    // Blocks for up to 10 s waiting for the reply.
    const QDBusMessage reply = m_bus->call(call, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        m_error = reply.errorMessage();
        return {};
    }
    return reply.arguments();
}

QString BluezMock::addAdapter(const QString &name, const QString &systemName)
{
    const QVariantList reply = callMock(QStringLiteral("AddAdapter"), {name, systemName});
    // The first reply argument as a string, or an empty string when the call failed or returned
    // nothing.
    return reply.isEmpty() ? QString() : reply.first().toString();
}

QString BluezMock::addDevice(const QString &adapter, const QString &address, const QString &alias)
{
    const QVariantList reply = callMock(QStringLiteral("AddDevice"), {adapter, address, alias});
    return reply.isEmpty() ? QString() : reply.first().toString();
}

QString BluezMock::log() const
{
    // The file that dbusmock writes through -l. It reads empty if the file is missing.
    QFile file(m_dir.filePath(QStringLiteral("mock.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
