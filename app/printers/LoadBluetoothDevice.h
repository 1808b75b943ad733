#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

// The Bluetooth device layer, as far as the printer choice reads it: whether a
// printer is connected, its name and its address (the key of its settings).
class LoadBluetoothDevice : public QObject
{
    Q_OBJECT

public:
    static LoadBluetoothDevice *getInstance();

    bool isConnected() const;
    void setConnected(bool connected);
    QString getDeviceName() const;
    void setDeviceName(const QString &name);
    quint64 getDeviceAddress() const;
    void setDeviceAddress(quint64 address);
    // The address in decimal: the key its settings are stored under.
    QString settingsKey() const { return QString::number(getDeviceAddress()); }

private:
    LoadBluetoothDevice() = default;

    mutable QMutex m_mutex;
    bool m_connected = false;
    QString m_deviceName;
    quint64 m_deviceAddress = 0;
};
