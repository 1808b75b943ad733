#pragma once

#include <QString>

// A USB printer as the device layer lists it under its display name.
struct UsbDeviceInfo
{
    QString devicePath;
    QString displayName;
    int vendorId = 0;
    int productId = 0;
    bool flag = false; // a printer-class interface
};
