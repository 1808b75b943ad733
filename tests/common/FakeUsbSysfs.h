#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

// A sysfs tree of usblp printers under <root>/sys and their device nodes'
// folder <root>/dev/usb, laid out as the kernel does:
//   class/usbmisc/lpN -> devices/usbN/N-1/N-1:1.0/usbmisc/lpN
//   lpN/device -> the interface N-1:1.0, whose parent N-1 holds the ids.
// Points TESSRA_SYSFS_ROOT and TESSRA_DEV_ROOT at it while it lives.
class FakeUsbSysfs
{
public:
    explicit FakeUsbSysfs(const QString &root)
        : m_root(root), m_oldSysfs(qgetenv("TESSRA_SYSFS_ROOT")), m_oldDev(qgetenv("TESSRA_DEV_ROOT"))
    {
        QDir().mkpath(sysRoot() + "/class/usbmisc");
        QDir().mkpath(devRoot() + "/usb");
        qputenv("TESSRA_SYSFS_ROOT", sysRoot().toLocal8Bit());
        qputenv("TESSRA_DEV_ROOT", devRoot().toLocal8Bit());
    }
    // Gives back the roots of an enclosing tree, if any.
    ~FakeUsbSysfs()
    {
        restore("TESSRA_SYSFS_ROOT", m_oldSysfs);
        restore("TESSRA_DEV_ROOT", m_oldDev);
    }
    FakeUsbSysfs(const FakeUsbSysfs &) = delete;
    FakeUsbSysfs &operator=(const FakeUsbSysfs &) = delete;

    QString sysRoot() const { return m_root + "/sys"; }
    QString devRoot() const { return m_root + "/dev"; }
    QString devicePath(int port) const { return devRoot() + QString("/usb/lp%1").arg(port); }

    // An empty product leaves the attribute out (as for devices without the
    // string descriptor); an empty ieee1284 id likewise.
    QString addDevice(int port, int vendorId, int productId, const QString &product, bool printerClass = true,
                      const QString &ieee1284Id = QString())
    {
        const QString usbDevice = sysRoot() + QString("/devices/usb%1/%1-1").arg(port);
        const QString interface = usbDevice + QString("/%1-1:1.0").arg(port);
        const QString node = interface + QString("/usbmisc/lp%1").arg(port);
        QDir().mkpath(node);
        write(usbDevice + "/idVendor", QString::asprintf("%04x\n", vendorId));
        write(usbDevice + "/idProduct", QString::asprintf("%04x\n", productId));
        if (!product.isEmpty())
            write(usbDevice + "/product", product + "\n");
        write(interface + "/bInterfaceClass", printerClass ? "07\n" : "ff\n");
        if (!ieee1284Id.isEmpty())
            write(interface + "/ieee1284_id", ieee1284Id + "\n");
        QFile::link(QString("../../../%1-1:1.0").arg(port), node + "/device");
        QFile::link(QString("../../devices/usb%1/%1-1/%1-1:1.0/usbmisc/lp%1").arg(port), classEntry(port));
        return devicePath(port);
    }

    void removeDevice(int port)
    {
        QFile::remove(classEntry(port));
        QDir(sysRoot() + QString("/devices/usb%1").arg(port)).removeRecursively();
    }

private:
    QString classEntry(int port) const { return sysRoot() + QString("/class/usbmisc/lp%1").arg(port); }
    static void write(const QString &path, const QString &text)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toUtf8());
    }

    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QString m_root;
    QByteArray m_oldSysfs;
    QByteArray m_oldDev;
};
