/*
 * Lists usblp ports under a configurable sysfs root. scan walks class/usbmisc and keeps entries
 * named lp plus digits. For each one, readDevice follows the device link to the USB interface and
 * its parent device to read the ids, the interface class and a name. Failed attribute reads give
 * empty text or 0, so a partly described device is still listed.
 */
#include "SysfsScanner.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <limits.h>
#include <memory>

namespace {

// Uses the fallback when the variable is unset or empty, and strips trailing slashes but keeps a
// lone "/"; e.g. "/tmp/sys//" becomes "/tmp/sys".
std::string environmentOr(const char *name, const char *fallback)
{
    const char *value = std::getenv(name);
    std::string text = value && *value ? value : fallback;
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string readAttribute(const std::string &path)
{
    std::ifstream file(path);
    if (!file)
        return std::string();
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return trimmed(text);
}

// Parses the trimmed text as hex, e.g. "1a2b" gives 6699; an unreadable or empty file gives 0.
int readHex(const std::string &path)
{
    const std::string text = readAttribute(path);
    if (text.empty())
        return 0;
    return int(std::strtol(text.c_str(), nullptr, 16));
}

// Gives the absolute path with symlinks followed, or empty when realpath fails, e.g. for a missing
// link.
std::string resolved(const std::string &path)
{
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// "lp" followed by digits only; -1 otherwise.
int portNumber(const std::string &name)
{
    // "lp12" gives 12; "lp", "lpx", "." and ".." give -1.
    if (name.size() < 3 || name.compare(0, 2, "lp") != 0)
        return -1;
    if (!std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::atoi(name.c_str() + 2);
}

SysfsDevice readDevice(const std::string &classEntry, const std::string &portName)
{
    SysfsDevice device;
    device.portName = portName;
    device.devicePath = SysfsScanner::devRoot() + "/usb/" + portName;
    const std::string interface = resolved(classEntry + "/device");
    // Without an interface link, only the port name and the device path are filled.
    if (interface.empty())
        return device;
    const std::string usbDevice = resolved(interface + "/..");
    device.vendorId = readHex(usbDevice + "/idVendor");
    device.productId = readHex(usbDevice + "/idProduct");
    // Interface class 7 is the USB printer class.
    device.printerClass = readHex(interface + "/bInterfaceClass") == 7;
    std::string name = readAttribute(usbDevice + "/product");
    // The product string wins; the IEEE 1284 model is the fallback, and the description stays
    // empty when both are missing.
    if (name.empty())
        name = SysfsScanner::modelOf(readAttribute(interface + "/ieee1284_id"));
    if (!name.empty())
        device.description = name + "(USB)";
    return device;
}

} // namespace

bool SysfsDevice::operator==(const SysfsDevice &other) const
{
    return portName == other.portName && devicePath == other.devicePath && description == other.description &&
           vendorId == other.vendorId && productId == other.productId && printerClass == other.printerClass;
}

std::string SysfsScanner::sysfsRoot()
{
    return environmentOr("TESSRA_SYSFS_ROOT", "/sys");
}

std::string SysfsScanner::devRoot()
{
    return environmentOr("TESSRA_DEV_ROOT", "/dev");
}

// Splits at ';' and then at each field's first colon and compares the trimmed key; "MFG:X;MDL: Y
// 1;" gives "Y 1". Fields without a colon are skipped, and the first match wins.
std::string SysfsScanner::modelOf(const std::string &ieee1284Id)
{
    size_t start = 0;
    while (start < ieee1284Id.size()) {
        size_t end = ieee1284Id.find(';', start);
        if (end == std::string::npos)
            end = ieee1284Id.size();
        const std::string field = ieee1284Id.substr(start, end - start);
        const size_t colon = field.find(':');
        if (colon != std::string::npos) {
            const std::string key = trimmed(field.substr(0, colon));
            if (key == "MDL" || key == "MODEL")
                return trimmed(field.substr(colon + 1));
        }
        start = end + 1;
    }
    return std::string();
}

std::vector<SysfsDevice> SysfsScanner::scan()
{
    std::vector<std::pair<int, SysfsDevice>> found;
    const std::string classFolder = sysfsRoot() + "/class/usbmisc";
    // The directory is closed on every return; an unreadable folder yields an empty list.
    std::unique_ptr<DIR, int (*)(DIR *)> folder(opendir(classFolder.c_str()), closedir);
    if (!folder)
        return {};
    while (const dirent *entry = readdir(folder.get())) {
        const std::string name = entry->d_name;
        const int number = portNumber(name);
        if (number >= 0)
            found.emplace_back(number, readDevice(classFolder + "/" + name, name));
    }
    // readdir order is unspecified, so entries are sorted by number: lp10 comes after lp2, which
    // string order would reverse.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<SysfsDevice> devices;
    for (auto &entry : found)
        devices.push_back(std::move(entry.second));
    return devices;
}
