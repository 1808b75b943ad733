/*
 * C entry points create a PortWire as a UsbDeviceInterface, which is null when allocation fails,
 * and delete it again, answering -1 for null.
 */
#include "PortWire.h"

#include <new>

#define PORTWIRE_EXPORT extern "C" __attribute__((visibility("default")))

PORTWIRE_EXPORT void GetUSBDeviceInterface(UsbDeviceInterface **out)
{
    if (out)
        *out = new (std::nothrow) PortWire;
}

PORTWIRE_EXPORT int ReleaseUSBDeviceInterface(UsbDeviceInterface *iface)
{
    if (!iface)
        return -1;
    delete static_cast<PortWire *>(iface);
    return 0;
}
