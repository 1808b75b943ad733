#pragma once

#include <string>
#include <vector>

// One usblp device as sysfs describes it.
struct SysfsDevice
{
    std::string portName;   // "lp0"
    std::string devicePath; // <dev root>/usb/lp0
    std::string description;
    int vendorId = 0;
    int productId = 0;
    bool printerClass = false;

    bool operator==(const SysfsDevice &other) const;
    bool operator!=(const SysfsDevice &other) const { return !(*this == other); }
};

// Reads the USB printers from sysfs: $TESSRA_SYSFS_ROOT (default /sys) holds
// class/usbmisc/lpN, whose "device" is the USB interface and whose interface's
// parent is the USB device with idVendor, idProduct and product.
class SysfsScanner
{
public:
    static std::string sysfsRoot();
    // $TESSRA_DEV_ROOT, default /dev.
    static std::string devRoot();
    // Ordered by port number.
    static std::vector<SysfsDevice> scan();
    // The model ("MDL" or "MODEL") of an IEEE 1284 device id, "" when absent.
    static std::string modelOf(const std::string &ieee1284Id);
};
