#include "LoadBluetoothDevice.h"

LoadBluetoothDevice *LoadBluetoothDevice::getInstance()
{
    static LoadBluetoothDevice *instance = new LoadBluetoothDevice;
    return instance;
}

bool LoadBluetoothDevice::isConnected() const
{
    QMutexLocker lock(&m_mutex);
    return m_connected;
}

void LoadBluetoothDevice::setConnected(bool connected)
{
    QMutexLocker lock(&m_mutex);
    m_connected = connected;
}

QString LoadBluetoothDevice::getDeviceName() const
{
    QMutexLocker lock(&m_mutex);
    return m_deviceName;
}

void LoadBluetoothDevice::setDeviceName(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_deviceName = name;
}

quint64 LoadBluetoothDevice::getDeviceAddress() const
{
    QMutexLocker lock(&m_mutex);
    return m_deviceAddress;
}

void LoadBluetoothDevice::setDeviceAddress(quint64 address)
{
    QMutexLocker lock(&m_mutex);
    m_deviceAddress = address;
}
